// The built program under a real X server: it starts on top at its fixed
// size, switches always-on-top in place, takes a real XDND drop of two files
// from another program, and ends with status 0 on Escape; during a drop,
// each way of ending ends it at once.
#include <QDeadlineTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "XSession.h"
#include "support/QtFiles.h"
#include "support/TestSupport.h"

namespace ondrel::test {
namespace {

const QString WindowTitle = QStringLiteral("Ondrel 1.0.0.20");
const QString DragSourceTitle = QStringLiteral("ondrel drag source");
const QString Above = QStringLiteral("_NET_WM_STATE_ABOVE");
// picStatus in the client area, from the window's layout.
const QPoint StatusSymbolAt(213, 24);
const QPoint StatusTextAt(229, 100);
// The middle of the language box's text field.
const QPoint LanguageFieldAt(150, 246);
// The middle of the Exit button.
const QPoint ExitButtonAt(396, 220);

}  // namespace

class X11Session final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsOnTopAtItsFixedSize();
    void alwaysOnTopChangesInPlace();
    void fullScreenIsRefused();
    void convertsFilesDraggedFromAnotherProgram_data();
    void convertsFilesDraggedFromAnotherProgram();
    void endsAtOnceDuringADrop_data();
    void endsAtOnceDuringADrop();
    void escapeEndsTheProgramWithStatusZero();

private:
    bool WaitForAbove(bool wanted) const;
    void Activate() const;
    QString ProgramOutput() const;
    int PixelsUnlikeTheSuccessSymbol();

    XSession x_;
    // Decides how windows get the keyboard focus, and which checks are skipped.
    bool hasWindowManager_ = false;
    QTemporaryDir folder_;
    // Owned by x_, so it is not deleted here. Null until initTestCase has launched the program.
    QProcess* program_ = nullptr;
    // X window id, 0 while no window has been found.
    unsigned long window_ = 0;
};

void X11Session::initTestCase() {
    const QString notRunning = x_.Start();
    if (!notRunning.isEmpty()) QSKIP(qPrintable(notRunning));
    // Checked up front: Run on a missing tool yields only exit code -1 and empty output, which
    // later checks would report as a wrong size or state. A missing server skips the tests, a
    // missing tool fails them.
    for (const char* tool : {"xdotool", "xprop", "xwininfo"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("%1 is not installed (Debian packages xdotool, x11-utils)").arg(tool)));
    // Comes before the program is launched, so that the window is managed from the moment it first
    // appears.
    hasWindowManager_ = x_.StartWindowManager();
    if (!hasWindowManager_) qInfo("No window manager (Debian package openbox): its checks are skipped.");

    QVERIFY(folder_.isValid());
    QProcessEnvironment environment = x_.Environment();
    // ANSI files are read as Windows-1252.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    program_ = x_.Launch(QStringLiteral(ONDREL_EXECUTABLE), {}, environment);
    window_ = x_.WaitForWindow(WindowTitle);
    QVERIFY2(window_ != 0, qPrintable(ProgramOutput()));
}

void X11Session::startsOnTopAtItsFixedSize() {
    QCOMPARE(x_.Geometry(window_).size(), QSize(458, 319));
    // Equal minimum and maximum hints are what tells a window manager that the window cannot be
    // resized; the size alone would not show it.
    const QString hints = x_.Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window_),
                                                           QStringLiteral("WM_NORMAL_HINTS")})
                              .out;
    QVERIFY2(hints.contains(QStringLiteral("minimum size: 458 by 319")), qPrintable(hints));
    QVERIFY2(hints.contains(QStringLiteral("maximum size: 458 by 319")), qPrintable(hints));
    QVERIFY(WaitForAbove(true));
}

void X11Session::alwaysOnTopChangesInPlace() {
    if (!hasWindowManager_) QSKIP("needs a window manager (Debian package openbox)");
    const QRect placed = x_.Geometry(window_);
    // The order relies on the window being on top at the start: the first Alt+T takes that away,
    // the second brings it back. The drag test below needs the window to end up on top.
    for (const bool above : {false, true}) {
        // xdotool sends the key to whichever window has the focus.
        Activate();
        QCOMPARE(x_.Run(QStringLiteral("xdotool"),
                        {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+t")})
                     .exitCode,
                 0);
        QVERIFY2(WaitForAbove(above), above ? "not on top again" : "still on top");
        // The same native window, never unmapped, at the same place.
        QVERIFY(x_.IsViewable(window_));
        QCOMPARE(x_.Geometry(window_), placed);
        // A window created anew for the switch would have another id, even with the same title and
        // place.
        QCOMPARE(x_.WaitForWindow(WindowTitle, 2000), window_);
    }
}

// Openbox offers full screen even to a window of fixed size, which would
// leave it small in a corner of a black screen: it goes straight back.
void X11Session::fullScreenIsRefused() {
    if (!hasWindowManager_) QSKIP("needs a window manager (Debian package openbox)");
    if (QStandardPaths::findExecutable(QStringLiteral("wmctrl")).isEmpty())
        QFAIL("wmctrl is not installed (Debian package wmctrl)");
    const QRect placed = x_.Geometry(window_);
    // A line for the state as it is, then one for each change.
    QProcess* states = x_.Launch(QStringLiteral("xprop"),
                                 {QStringLiteral("-spy"), QStringLiteral("-id"), QString::number(window_),
                                  QStringLiteral("_NET_WM_STATE")},
                                 x_.Environment());
    int changes = -1;
    auto changed = [&] {
        while (states->canReadLine()) {
            states->readLine();
            ++changes;
        }
        return changes;
    };
    QTRY_VERIFY_WITH_TIMEOUT(changed() >= 0, 5000);
    QCOMPARE(x_.Run(QStringLiteral("wmctrl"),
                    {QStringLiteral("-i"), QStringLiteral("-r"), QStringLiteral("0x%1").arg(window_, 0, 16),
                     QStringLiteral("-b"), QStringLiteral("add,fullscreen")})
                 .exitCode,
             0);
    // The window manager has taken the request; then the window gives the
    // state up.
    QTRY_VERIFY_WITH_TIMEOUT(changed() >= 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!x_.NetWmState(window_).contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")),
                             5000);
    QTRY_COMPARE_WITH_TIMEOUT(x_.Geometry(window_), placed, 5000);
    QVERIFY(x_.NetWmState(window_).contains(Above));
    states->kill();
}

void X11Session::convertsFilesDraggedFromAnotherProgram_data() {
    QTest::addColumn<QPoint>("spot");
    // Keeps the rows' files apart in the shared folder_: the second row writes "Box First.srt", so
    // the first row's results cannot pass for its own.
    QTest::addColumn<QString>("prefix");
    QTest::newRow("status text") << StatusTextAt << QString();
    // Not pasted into the field as text: the window takes the files.
    QTest::newRow("language box's text field") << LanguageFieldAt << QStringLiteral("Box ");
}

void X11Session::convertsFilesDraggedFromAnotherProgram() {
    QFETCH(QPoint, spot);
    QFETCH(QString, prefix);
    const QString first = folder_.filePath(prefix + QStringLiteral("First.srt"));
    const QString second = folder_.filePath(prefix + QStringLiteral("Second film.srt"));
    WriteAll(first, AnsiSubtitle);
    WriteAll(second, AnsiSubtitle);
    QProcess* source = x_.Launch(QStringLiteral(ONDREL_DRAG_SOURCE), {first, second}, x_.Environment());
    const unsigned long sourceWindow = x_.WaitForWindow(DragSourceTitle);
    QVERIFY(sourceWindow != 0);
    // Away from the window, which stays on top of it.
    x_.Run(QStringLiteral("xdotool"),
           {QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(sourceWindow),
            QStringLiteral("900"), QStringLiteral("700")});
    const QPoint from = x_.Geometry(sourceWindow).center();
    const QPoint to = x_.Geometry(window_).topLeft() + spot;

    auto xdotool = [this](const QStringList& arguments) {
        return x_.Run(QStringLiteral("xdotool"), arguments).exitCode == 0;
    };
    auto moveTo = [&](QPoint p) {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                        QString::number(p.y())});
    };
    // The source's lines: the window's answers while the drag is over it,
    // then the action chosen at the drop.
    QStringList heard;
    auto hear = [&] {
        while (source->canReadLine()) heard << QString::fromLatin1(source->readLine()).trimmed();
    };
    QVERIFY(moveTo(from));
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    constexpr int Steps = 25;
    for (int i = 1; i <= Steps; ++i) moveTo(from + (to - from) * i / Steps);
    // The window takes the files at the spot: dropped once it has said so.
    QTRY_VERIFY_WITH_TIMEOUT((hear(), !heard.isEmpty() && heard.last() == QLatin1String("over copy")), 20000);
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));

    QTRY_VERIFY2_WITH_TIMEOUT((hear(), !heard.last().startsWith(QLatin1String("over "))),
                              "the drag did not end", 20000);
    QCOMPARE(heard.last(), QStringLiteral("copy"));

    // The window asks the source for the list after the drop, then converts.
    // The drag was over before the files were handled: the second, behind
    // two pauses of the first, is not there yet when the source hears.
    const QString firstOut = folder_.filePath(prefix + QStringLiteral("First.de_DE.srt"));
    const QString secondOut = folder_.filePath(prefix + QStringLiteral("Second film.de_DE.srt"));
    QCOMPARE(ReadAll(secondOut), QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(secondOut), Utf8Subtitle, 20000);
    QCOMPARE(ReadAll(firstOut), Utf8Subtitle);
    QCOMPARE(ReadAll(first), AnsiSubtitle);
    QCOMPARE(ReadAll(second), AnsiSubtitle);

    // The success symbol shows: every opaque pixel of it is on the screen.
    QTRY_COMPARE_WITH_TIMEOUT(PixelsUnlikeTheSuccessSymbol(), 0, 5000);
    // The next row's source must be the only one on the screen.
    source->kill();
    source->waitForFinished(5000);
}

void X11Session::endsAtOnceDuringADrop_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the window manager's close request") << "close request";
    QTest::newRow("Alt+F4") << "alt+F4";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("a click on Exit") << "click";
    QTest::newRow("Alt+E") << "alt+e";
}

// Twenty files take over five seconds of pauses; the program ends while
// they are handled, with status 0, and leaves the rest alone.
void X11Session::endsAtOnceDuringADrop() {
    QFETCH(QString, how);
    if ((how == QLatin1String("close request") || how == QLatin1String("alt+F4")) && !hasWindowManager_)
        QSKIP("needs a window manager (Debian package openbox)");
    if (how == QLatin1String("close request") &&
        QStandardPaths::findExecutable(QStringLiteral("wmctrl")).isEmpty())
        QFAIL("wmctrl is not installed (Debian package wmctrl)");
    QTemporaryDir folder;
    QStringList arguments{QStringLiteral("--window")};
    for (int i = 0; i < 20; ++i) {
        arguments << folder.filePath(QStringLiteral("f%1.srt").arg(i, 2, 10, QChar(u'0')));
        WriteAll(arguments.last(), AnsiSubtitle);
    }
    QProcessEnvironment environment = x_.Environment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    // A title of its own: the first program's window is still open.
    QProcess* program = x_.Launch(QStringLiteral(ONDREL_EXECUTABLE), arguments, environment);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath(QStringLiteral("f00.de_DE.srt"))), 20000);
    const unsigned long window = x_.WaitForWindow(WindowTitle, 5000, window_);
    QVERIFY(window != 0);
    if (how == QLatin1String("close request")) {
        QCOMPARE(x_.Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"),
                                                   QStringLiteral("0x%1").arg(window, 0, 16)})
                     .exitCode,
                 0);
    } else if (how == QLatin1String("click")) {
        const QPoint at = x_.Geometry(window).topLeft() + ExitButtonAt;
        QCOMPARE(x_.Run(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")})
                     .exitCode,
                 0);
    } else {
        x_.Run(QStringLiteral("xdotool"),
               {hasWindowManager_ ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
                QStringLiteral("--sync"), QString::number(window)});
        QCOMPARE(x_.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), how}).exitCode, 0);
    }
    QVERIFY2(program->waitForFinished(10000), "still running");
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    QVERIFY2(!QFile::exists(folder.filePath(QStringLiteral("f19.de_DE.srt"))), "ended only after the drop");
}

void X11Session::escapeEndsTheProgramWithStatusZero() {
    Activate();
    QCOMPARE(x_.Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}).exitCode,
             0);
    QVERIFY2(program_->waitForFinished(10000), "still running after Escape");
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
}

// Polls every 50 ms for up to five seconds, because the state changes some time after the key
// press or the start. With wanted false it waits for the atom to disappear.
bool X11Session::WaitForAbove(bool wanted) const {
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (x_.NetWmState(window_).contains(Above) == wanted) return true;
        QThread::msleep(50);
    }
    return false;
}

// windowactivate asks the window manager to do it, so without one windowfocus sets the input focus
// directly.
void X11Session::Activate() const {
    x_.Run(QStringLiteral("xdotool"),
           {hasWindowManager_ ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
            QStringLiteral("--sync"), QString::number(window_)});
}

// Grabs the 32 by 32 pixels at the symbol's place and counts those that differ from the symbol's
// image. Only fully opaque pixels are compared, since the background shows through the others.
// Returns -1 when there is nothing to compare, which the caller's retry for 0 treats as not there
// yet.
int X11Session::PixelsUnlikeTheSuccessSymbol() {
    const QString grabbed = folder_.filePath(QStringLiteral("symbol.png"));
    const QPoint at = x_.Geometry(window_).topLeft() + StatusSymbolAt;
    const auto grab =
        x_.Run(QStringLiteral(ONDREL_SCREEN_GRAB), {QString::number(at.x()), QString::number(at.y()),
                                                    QStringLiteral("32"), QStringLiteral("32"), grabbed});
    const QImage screen = QImage(grabbed).convertToFormat(QImage::Format_RGB32);
    const QImage symbol = QImage(QStringLiteral(ONDREL_OK_SYMBOL)).convertToFormat(QImage::Format_ARGB32);
    // The exit code matters because symbol.png may be left from an earlier grab. An image that
    // could not be loaded has size 0 by 0 and is caught by its size.
    if (grab.exitCode != 0 || screen.size() != QSize(32, 32) || symbol.size() != QSize(32, 32)) return -1;
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(symbol.pixel(x, y)) == 255 &&
                (symbol.pixel(x, y) & 0xFFFFFF) != (screen.pixel(x, y) & 0xFFFFFF))
                ++differing;
    return differing;
}

QString X11Session::ProgramOutput() const {
    return program_ ? QString::fromLocal8Bit(program_->readAllStandardError()) : QString();
}

}  // namespace ondrel::test

// Without a GUI application, the test itself needs no display; only the programs it starts connect
// to the X server.
QTEST_GUILESS_MAIN(ondrel::test::X11Session)
#include "X11SessionTest.moc"
