// The entry of the window module, loaded by the executable when it starts
// without arguments.
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <type_traits>

#include "main/WindowEntry.h"
#include "ui/FontConfigWarmUp.h"
#include "ui/PlatformChoice.h"
#include "ui/frmMain.h"

extern "C" int OndrelRunWindow(int argc, char** argv) {
    if (const char* platform = ondrel::QtPlatformFor(std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM")))
        ::setenv("QT_QPA_PLATFORM", platform, 1);
    ondrel::FontConfigWarmUp fonts;
    // QApplication keeps a reference to the count for its whole life.
    static int argumentCount = argc;
    QApplication application(argumentCount, argv);
    fonts.Finish();
    QApplication::setApplicationName(QStringLiteral("Ondrel"));
    QApplication::setDesktopFileName(QStringLiteral("ondrel"));

    ondrel::frmMain window;
    // Ending saves nothing and runs no more code of ours or of Qt's.
    QObject::connect(&window, &ondrel::frmMain::endRequested, [] { ::_exit(0); });
    window.Load();
    window.show();
    return QApplication::exec();
}

static_assert(std::is_same_v<decltype(&OndrelRunWindow), OndrelRunWindowFunction>,
              "the executable calls the entry through this type");
