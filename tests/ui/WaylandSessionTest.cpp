// The window on a real Wayland compositor (weston, headless). Qt draws the
// title bar there itself, with a maximise button that the window's flags
// cannot take away; what the button does is asked here the way the title
// bar asks it, and the program must live on at its fixed size.
//
// Runs its own weston on a private socket; exits 77 (skipped) when weston
// or Qt's Wayland plugin is not installed.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "FormLayout.h"
#include "Globals.h"
#include "frmMain.h"
#include "support/QtFiles.h"

namespace ondrel::test {
namespace {

class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Two frames more: Qt draws one only once the compositor has taken the one
// before, so by the second it has judged everything the window committed
// before, and a protocol error would have ended the program.
bool CompositorHasAnswered(QWidget& window) {
    PaintCounter paints(window);
    for (int frame = 1; frame <= 2; ++frame) {
        window.update();
        if (!QTest::qWaitFor([&] { return paints.count >= frame; }, 5000)) return false;
    }
    return true;
}

}  // namespace

class WaylandSession final : public QObject {
    Q_OBJECT

private slots:
    void maximisingLeavesTheWindowAsItWas_data();
    void maximisingLeavesTheWindowAsItWas();
    void alwaysOnTopSaysItCannotBeHad();
    void startsOnWaylandWhenTheXServerDoesNotAnswer_data();
    void startsOnWaylandWhenTheXServerDoesNotAnswer();
};

void WaylandSession::maximisingLeavesTheWindowAsItWas_data() {
    QTest::addColumn<int>("requests");
    QTest::newRow("one click on maximise") << 1;
    // The button toggles: a second click asks to restore what never was.
    QTest::newRow("two clicks in a row") << 2;
}

void WaylandSession::maximisingLeavesTheWindowAsItWas() {
    QFETCH(int, requests);
    frmMain window;
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();
    for (int i = 0; i < requests; ++i) handle->setWindowStates(handle->windowStates() ^ Qt::WindowMaximized);
    // Back at its fixed size once the compositor's answers are through; a
    // window that kept its size in the maximised state the compositor gave
    // it would have ended the connection, and Qt the process.
    QTRY_VERIFY_WITH_TIMEOUT(!(handle->windowStates() & Qt::WindowMaximized) &&
                                 window.minimumSize() == ClientSize() && window.maximumSize() == ClientSize(),
                             5000);
    QVERIFY(CompositorHasAnswered(window));
    QCOMPARE(window.size(), ClientSize());
    QCOMPARE(window.minimumSize(), ClientSize());
    QCOMPARE(window.maximumSize(), ClientSize());
    QVERIFY(!(handle->windowStates() & Qt::WindowMaximized));

    // The About box opens over it, as after the crash the program had; it
    // is closed once the compositor has shown it.
    bool aboutShown = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !CompositorHasAnswered(*box)) return;
        aboutShown = true;
        box->close();
    });
    closer.start(5);
    QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("cmdAbout")), Qt::LeftButton);
    closer.stop();
    QVERIFY(aboutShown);
    QVERIFY(CompositorHasAnswered(window));
    QCOMPARE(window.size(), ClientSize());
}

// Cleared and disabled, never a ticked box that does nothing; its tip tells
// why.
void WaylandSession::alwaysOnTopSaysItCannotBeHad() {
    frmMain window;
    window.Load();
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("chkAlwaysOnTop"));
    QVERIFY(box);
    QVERIFY(!box->isChecked());
    QVERIFY(!box->isEnabled());
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(box->toolTip(),
             QStringLiteral("Check this box to make Ondrel's window stay always on top. This desktop "
                            "(Wayland) does not let a program keep its window on top."));
}

void WaylandSession::startsOnWaylandWhenTheXServerDoesNotAnswer_data() {
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("message");
    QTest::newRow("a compositor beside") << qEnvironmentVariable("WAYLAND_DISPLAY") << true << QString();
    QTest::newRow("no compositor either")
        << QString() << false
        << QStringLiteral(
               "ondrel: cannot open a display for the window: could not connect to display :69 "
               "(DISPLAY=:69)\n");
}

// The real window program, with a DISPLAY that no X server answers: one
// that starts converts the file it is given, one that cannot ends.
void WaylandSession::startsOnWaylandWhenTheXServerDoesNotAnswer() {
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, starts);
    QFETCH(QString, message);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":69"));
    if (!waylandDisplay.isEmpty()) environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString input = folder.filePath(QStringLiteral("Film.srt"));
    const QString output = folder.filePath(QStringLiteral("Film.de_DE.srt"));
    WriteAll(input, AnsiSubtitle);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ONDREL_WINDOW_PROGRAM), {input});
    QVERIFY(program.waitForStarted());
    if (starts) {
        const bool converted = QTest::qWaitFor(
            [&] { return ReadAll(output) == Utf8Subtitle || program.state() != QProcess::Running; }, 20000);
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        program.kill();
        program.waitForFinished();
        QVERIFY2(converted && ReadAll(output) == Utf8Subtitle, qPrintable(err));
        return;
    }
    QVERIFY2(program.waitForFinished(20000), "still running");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), message);
    QVERIFY(!QFile::exists(output));
}

}  // namespace ondrel::test

namespace {

constexpr int Skipped = 77;

// A headless weston on a socket of its own, in a runtime folder of its own.
class Weston {
public:
    // Empty when it runs, else why not.
    QString Start() {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
            return QStringLiteral("weston is not installed (Debian package weston)");
        if (!runtime_.isValid()) return QStringLiteral("no temporary folder");
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=headless-backend.so"),
                        QStringLiteral("--socket=ondrel-test"), QStringLiteral("--idle-time=0"),
                        QStringLiteral("--width=1024"), QStringLiteral("--height=768")});
        if (!process_.waitForStarted(10000)) return QStringLiteral("weston does not start");
        const QString socket = runtime_.filePath(QStringLiteral("ondrel-test"));
        for (int i = 0; i < 200 && !QFileInfo::exists(socket); ++i) {
            if (process_.state() != QProcess::Running)
                return QStringLiteral("weston ended: ") + QString::fromLocal8Bit(process_.readAll());
            QThread::msleep(50);
        }
        if (!QFileInfo::exists(socket)) return QStringLiteral("weston opened no socket");
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        qputenv("WAYLAND_DISPLAY", "ondrel-test");
        qputenv("QT_QPA_PLATFORM", "wayland");
        qunsetenv("DISPLAY");
        return {};
    }
    ~Weston() {
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QTemporaryDir runtime_;
    QProcess process_;
};

bool HasWaylandPlugin() {
    for (const QString& folder : QCoreApplication::libraryPaths())
        if (!QDir(folder + QStringLiteral("/platforms")).entryList({QStringLiteral("*wayland*")}).isEmpty())
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    ondrel::ProgressDelay = 0;
    Weston weston;
    if (const QString why = weston.Start(); !why.isEmpty()) {
        std::printf("SKIP: %s\n", qPrintable(why));
        return Skipped;
    }
    if (!HasWaylandPlugin()) {
        std::printf("SKIP: Qt's Wayland platform plugin is not installed (Debian package qt6-wayland)\n");
        return Skipped;
    }
    QApplication application(argc, argv);
    ondrel::test::WaylandSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandSessionTest.moc"
