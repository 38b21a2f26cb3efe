// The yardsticks for the window's start-up: an empty Qt Widgets window of the
// same client size, titled by its first argument, and, given a second
// argument, the same window with that text in a label. Any text makes Qt
// read the fontconfig setup, load a font and start the accessibility bridge;
// the second yardstick shows what start-up costs beyond that.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("minimal window"));
    window.setFixedSize(458, 319);
    if (argc > 2) (new QLabel(QString::fromLocal8Bit(argv[2]), &window))->move(24, 100);
    window.show();
    return QApplication::exec();
}
