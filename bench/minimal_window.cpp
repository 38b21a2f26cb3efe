// The yardstick for the window's start-up: an empty Qt Widgets window of the
// same client size, titled by its first argument.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("minimal window"));
    window.setFixedSize(458, 319);
    window.show();
    return QApplication::exec();
}
