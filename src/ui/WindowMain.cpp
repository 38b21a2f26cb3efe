// The window program, started by `ondrel` in window mode with the files of
// `--window FILE...` (absolute paths) as its arguments. It sets the pause
// that processing shows between the steps of a file (processing/Globals.h).
#include <unistd.h>

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "FontConfigWarmUp.h"
#include "Globals.h"
#include "PlatformChoice.h"
#include "Version.h"
#include "frmMain.h"

namespace {

constexpr const char* NoDisplay = "ondrel: cannot open a display for the window";

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// What the platform plugins said while they were tried: why no display
// could be opened ("could not connect to display :69").
QStringList& PlatformComplaints() {
    static QStringList complaints;
    return complaints;
}

// Qt ends a program whose platform plugin fails with an abort and a core
// file, after a few lines of its own; the user gets one line, with the
// plugins' reasons rather than Qt's advice to reinstall, and status 1
// instead. Only while the application starts.
void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QLatin1String category(context.category ? context.category : "");
    if (type != QtFatalMsg) {
        // The plugins' own reasons; not the loader's "could not load the
        // plugin", which only repeats that one failed, nor what else Qt says
        // meanwhile (that the locale is not UTF-8).
        const bool plugin =
            category.startsWith(QLatin1String("qt.qpa.")) && category != QLatin1String("qt.qpa.plugin");
        // libwayland's complaint comes through Qt without a category.
        if (plugin || category.isEmpty()) PlatformComplaints().append(message.section(u'\n', 0, 0));
        return;
    }
    QString why = PlatformComplaints().isEmpty() ? message.section(u'\n', 0, 0)
                                                 : PlatformComplaints().join(QStringLiteral("; "));
    QStringList displays;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (IsSet(variable))
            displays << QLatin1String(variable) + u'=' + QString::fromLocal8Bit(std::getenv(variable));
    if (!displays.isEmpty()) why += QStringLiteral(" (") + displays.join(QStringLiteral(", ")) + u')';
    std::fprintf(stderr, "%s: %s\n", NoDisplay, qPrintable(why));
    ::_exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    ondrel::ProgressDelay = 140;
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", NoDisplay);
        return 1;
    }
    if (const char* platform = ondrel::QtPlatformFor(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                                     std::getenv("QT_QPA_PLATFORM")))
        ::setenv("QT_QPA_PLATFORM", platform, 1);
    ondrel::FontConfigWarmUp fonts;
    // Qt sees the program's name only: the files are no options of its.
    int qtArgumentCount = 1;
    const QtMessageHandler previous = qInstallMessageHandler(EndOnFatal);
    QApplication application(qtArgumentCount, argv);
    qInstallMessageHandler(previous);
    fonts.Finish();
    QApplication::setApplicationName(QStringLiteral("Ondrel"));
    QApplication::setDesktopFileName(QString::fromUtf8(ondrel::ApplicationId));

    ondrel::frmMain window;
    // Ending saves nothing and runs no more code of ours or of Qt's.
    QObject::connect(&window, &ondrel::frmMain::endRequested, [] { ::_exit(0); });
    window.Load();
    window.show();
    QList<QByteArray> paths;
    for (int i = 1; i < argc; ++i) paths.append(QByteArray(argv[i]));
    if (!paths.isEmpty()) window.OpenFiles(paths);
    return QApplication::exec();
}
