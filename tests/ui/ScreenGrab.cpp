// Saves a part of the X screen as a PNG: ondrel_screen_grab X Y WIDTH HEIGHT FILE
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() != 6) return 2;
    const QPixmap grabbed = QGuiApplication::primaryScreen()->grabWindow(0, a[1].toInt(), a[2].toInt(),
                                                                         a[3].toInt(), a[4].toInt());
    return grabbed.save(a[5], "PNG") ? 0 : 1;
}
