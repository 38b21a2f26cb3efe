// Drags and drops on the seven drop targets, the order in which a drop's
// files are handled, what the window shows meanwhile and afterwards, and the
// revert to the idle look.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "StatusAnnouncer.h"
#include "WindowFixture.h"

namespace ondrel::test {
namespace {

// Drives a real window with drags, drops and platform input, then compares the labels, the status
// picture, the revert timer and the files on disk with what is expected. QTest runs each slot
// between init and cleanup, once per row where a _data slot supplies rows. Most tests go through
// the fixture's Drag or Drop and check results as soon as it returns. Two others set
// ProgressDelay, start the work themselves and wait for dropsHandled, because there the files are
// handled from the event loop. Tests that count painted frames let pending events run first and
// only then create the recorder.
const char* const DropTargets[] = {"frmMain",       "picStatus", "lblStatus", "lblInfo",
                                   "lblInfoHeader", "cmdAbout",  "cmdExit"};
// These three texts are compared in full with the label, so a change of wording in the window must
// be made here too.
const QString Analyzing = QStringLiteral("Analyzing file...");
const QString Processing = QStringLiteral("Processing file...");
const QString Idle = QStringLiteral("Drag subtitle files here...");

// Takes the name of the written file, not of the dropped one: Film.srt with the box on de_DE is
// reported as Film.de_DE.srt.
QString Ready(const QString& name) {
    return QStringLiteral("File %1 is now ready for upload.").arg(name);
}

// Runs what the window has queued, and what that queues in turn: whatever
// it would say of it has been said afterwards.
void RunQueuedEvents() {
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

}  // namespace

class FileDrop final : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init and cleanup around each data row, not once per slot, so a row does not
    // share its window with the one before.
    void init() { fixture_.Open(); }
    void cleanup() { fixture_.Close(); }

    void dragOverRules_data();
    void dragOverRules();
    void dropOnEachTarget_data();
    void dropOnEachTarget();
    void onlyTheSevenTargetsTakeDrops();
    void threeFilesInListOrder();
    void invalidLastEntry_data();
    void invalidLastEntry();
    void outcomeGoesToAssistiveTechnology_data();
    void outcomeGoesToAssistiveTechnology();
    void tickRevertsToIdleAndKeepsTheReport();
    void newDropRestartsTheCount();
    void languageCodePicksTheLegacyPage();
    void longDropKeepsTheEventLoopTurning();
    void inputWaitsForTheDropButEndingDoesNot_data();
    void inputWaitsForTheDropButEndingDoesNot();
    void nameThatIsNoUtf8IsTheFileDropped();
    void languageBoxLeavesDropsToTheWindow_data();
    void languageBoxLeavesDropsToTheWindow();

private:
    // findChild searches descendants only and would not find the window by its own name, so
    // frmMain is answered directly. A name that no child has gives null.
    QWidget* Target(const QString& name) const {
        return name == QLatin1String("frmMain") ? fixture_.window.get()
                                                : fixture_.window->findChild<QWidget*>(name);
    }
    // One fixture serves the whole class. Its window is dereferenced without a check, so tests may
    // use it only between init and cleanup.
    WindowFixture fixture_;
};

void FileDrop::dragOverRules_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("offer");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("accepted");
    // Held as int so that actions can be combined with | and stored in an int column; the test
    // turns the value back into Qt::DropActions.
    const int copy = Qt::CopyAction, move = Qt::MoveAction, link = Qt::LinkAction;
    for (const char* target : DropTargets) {
        const QString t = QLatin1String(target);
        // Seven offers for each of seven targets make 49 rows, tagged like "lblInfo: files, copy".
        // The same rules must hold wherever in the window the pointer is.
        auto row = [&](const char* name, const char* offer, int actions, bool accepted) {
            QTest::addRow("%s: %s", target, name) << t << QString::fromLatin1(offer) << actions << accepted;
        };
        row("files, copy", "files", copy, true);
        // Copy need not be the only action offered; it is enough that it is among them. The rows
        // without it are refused even though they carry files.
        row("files, copy, move or link", "files", copy | move | link, true);
        row("files, move only", "files", move, false);
        row("files, link only", "files", link, false);
        row("files, move or link", "files", move | link, false);
        row("text only", "text", copy, false);
        row("web address only", "web", copy, false);
    }
}

void FileDrop::dragOverRules() {
    QFETCH(QString, target);
    QFETCH(QString, offer);
    QFETCH(int, actions);
    QFETCH(bool, accepted);
    const QString film = fixture_.Subtitle(QStringLiteral("Film.srt"));
    QMimeData data;
    if (offer == QLatin1String("files")) data.setUrls({QUrl::fromLocalFile(film)});
    // The text is the path of a subtitle that exists, so the refusal rests on the kind of data and
    // not on a missing file.
    if (offer == QLatin1String("text")) data.setText(film);
    // This offer does carry a URL list, as dragged files do, but the URL is not local. A check for
    // the mere presence of URLs would wrongly accept it.
    if (offer == QLatin1String("web")) data.setUrls({QUrl(QStringLiteral("https://example.org/Film.srt"))});

    // Shift proposes a move; only a copy is ever accepted.
    const auto result = WindowFixture::Drag(*fixture_.window, Target(target), &data, Qt::DropActions(actions),
                                            false, Qt::ShiftModifier);
    // Checked first, since a drag that never got to the target would also look refused and let the
    // negative rows pass for the wrong reason.
    QVERIFY(result.reached);
    QCOMPARE(result.accepted, accepted);
    QCOMPARE(result.action, accepted ? Qt::CopyAction : Qt::IgnoreAction);
    // Hovering alone must change nothing: the status keeps its idle text and no converted file
    // appears, even for an offer that is accepted.
    QCOMPARE(Child<QLabel>(*fixture_.window, "lblStatus")->text(), Idle);
    QVERIFY(!QFile::exists(fixture_.PathOf(QStringLiteral("Film.de_DE.srt"))));
}

void FileDrop::dropOnEachTarget_data() {
    QTest::addColumn<QString>("target");
    for (const char* target : DropTargets) QTest::newRow(target) << QString::fromLatin1(target);
}

void FileDrop::dropOnEachTarget() {
    QFETCH(QString, target);
    frmMain& w = *fixture_.window;
    QSignalSpy ended(&w, &frmMain::endRequested);
    QSignalSpy aboutClicked(Child<QPushButton>(w, "cmdAbout"), &QPushButton::clicked);
    QSignalSpy exitClicked(Child<QPushButton>(w, "cmdExit"), &QPushButton::clicked);
    const auto data = WindowFixture::FileList({fixture_.Subtitle(QStringLiteral("Film.srt"))});

    // Move is offered and Shift held, so Qt proposes a move. The copy checked below must therefore
    // be chosen by the window itself.
    const auto result = WindowFixture::Drag(w, Target(target), data.get(), Qt::CopyAction | Qt::MoveAction,
                                            true, Qt::ShiftModifier);
    QVERIFY(result.reached);
    QVERIFY(result.dropped);
    // The source learns this action. If it were told of a move, it might delete its own file after
    // the drop.
    QCOMPARE(result.dropAction, Qt::CopyAction);
    QCOMPARE(ReadAll(fixture_.PathOf(QStringLiteral("Film.de_DE.srt"))), Utf8Subtitle);
    // The result goes to a new name, so the dropped file must still hold its legacy bytes.
    QCOMPARE(ReadAll(fixture_.PathOf(QStringLiteral("Film.srt"))), AnsiSubtitle);
    QCOMPARE(Child<QLabel>(w, "lblStatus")->text(), Ready(QStringLiteral("Film.de_DE.srt")));
    QCOMPARE(Child<QLabel>(w, "lblInfo")->text(), ConvertedReport);
    QCOMPARE(SymbolShown(w), QStringLiteral("ok"));
    // A drop on a button does not click it.
    QCOMPARE(aboutClicked.count(), 0);
    QCOMPARE(exitClicked.count(), 0);
    QCOMPARE(ended.count(), 0);
}

// F\xE9lm.srt, dropped as file:///.../F%E9lm.srt, is the file converted; a
// decoy named with U+FFFD in its place is left alone.
void FileDrop::nameThatIsNoUtf8IsTheFileDropped() {
    // Qt cannot name such a file: written and read by its bytes.
    auto write = [](const QByteArray& path) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the drop starts.
        std::ofstream(path.toStdString(), std::ios::binary) << AnsiSubtitle.toStdString();
    };
    auto read = [](const QByteArray& path) {
        std::ifstream in(path.toStdString(), std::ios::binary);
        // A file that cannot be opened reads as empty, so a missing result shows up as a failed
        // comparison.
        return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    const QByteArray folder = QFile::encodeName(fixture_.PathOf(QString()));
    // The byte E9 followed by "l" is not valid UTF-8. Decoding it loosely gives U+FFFD, whose
    // UTF-8 bytes are EF BF BD, so code that passed the name through a QString would open the
    // decoy.
    const QByteArray film = folder + "/F\xE9lm", decoy = folder + "/F\xEF\xBF\xBDlm";
    write(film + ".srt");
    write(decoy + ".srt");
    QMimeData data;
    // Slashes are left out of the encoding so that the path keeps its folders, while the byte E9
    // becomes %E9 and survives in the URL.
    data.setUrls({QUrl::fromEncoded("file://" + (film + ".srt").toPercentEncoding("/"))});
    const auto result = WindowFixture::Drag(*fixture_.window, fixture_.window.get(), &data, Qt::CopyAction,
                                            true, Qt::NoModifier);
    QVERIFY(result.dropped);
    QCOMPARE(read(film + ".de_DE.srt"), Utf8Subtitle);
    // Had the name been decoded on the way, the decoy would have been converted and this file
    // would exist.
    QVERIFY(!std::filesystem::exists((decoy + ".de_DE.srt").toStdString()));
}

void FileDrop::onlyTheSevenTargetsTakeDrops() {
    QStringList taking;
    const QList<QWidget*> all = fixture_.window->findChildren<QWidget*>();
    // Widgets without an object name are passed over, so inner parts that Qt creates itself do not
    // count here.
    for (QWidget* w : all)
        if (w->acceptDrops() && !w->objectName().isEmpty()) taking.append(w->objectName());
    // findChildren does not return the window itself, so it is added by hand.
    if (fixture_.window->acceptDrops()) taking.append(QStringLiteral("frmMain"));
    // Children come in creation order, which is not the order of DropTargets; both lists are
    // sorted so that only their contents matter.
    taking.sort();
    QStringList expected(std::begin(DropTargets), std::end(DropTargets));
    expected.sort();
    QCOMPARE(taking, expected);
}

void FileDrop::threeFilesInListOrder() {
    frmMain& w = *fixture_.window;
    // Three kinds, so that each report is told apart; not in name order.
    const QStringList paths = {fixture_.Subtitle(QStringLiteral("c.srt")),
                               fixture_.Subtitle(QStringLiteral("a.srt"), "\xEF\xBB\xBF" + Utf8Subtitle),
                               fixture_.Subtitle(QStringLiteral("b.srt"), Utf8Subtitle)};
    const auto data = WindowFixture::FileList(paths);
    // Paints still pending from opening the window are done now; otherwise they would be recorded
    // as extra frames and shift the indexes used below.
    QCoreApplication::processEvents();
    PaintRecorder recorder(w);
    QVERIFY(WindowFixture::Drop(w, &w, data.get()).dropped);

    const QString reportA =
        QStringLiteral("Removed Byte Order Mark, and added \"de_DE\" language code to filename.");
    const QString reportB = QStringLiteral("Added \"de_DE\" language code to filename.");
    QStringList statuses, symbols, infos;
    for (const PaintRecorder::Frame& frame : recorder.frames) {
        statuses << frame.status;
        symbols << frame.symbol;
        infos << frame.info;
        // The countdown may not run in any frame, not even in the one that shows a file's result,
        // or the idle look could come back between two files.
        QVERIFY2(!frame.timerRunning, qPrintable(frame.status));
    }
    // Three frames per file, nine in all. The outcome of file n, counted from 0, is at index 3n +
    // 2, hence 2, 5 and 8 for the reports below.
    QCOMPARE(statuses, (QStringList{Analyzing, Processing, Ready(QStringLiteral("c.de_DE.srt")),  //
                                    Analyzing, Processing, Ready(QStringLiteral("a.de_DE.srt")),  //
                                    Analyzing, Processing, Ready(QStringLiteral("b.de_DE.srt"))}));
    QCOMPARE(symbols, (QStringList{"busy", "busy", "ok", "busy", "busy", "ok", "busy", "busy", "ok"}));
    QCOMPARE(infos.at(2), ConvertedReport);
    QCOMPARE(infos.at(5), reportA);
    QCOMPARE(infos.at(8), reportB);

    QCOMPARE(Child<QLabel>(w, "lblStatus")->text(), Ready(QStringLiteral("b.de_DE.srt")));
    QCOMPARE(Child<QLabel>(w, "lblInfo")->text(), reportB);
    QCOMPARE(SymbolShown(w), QStringLiteral("ok"));
    QVERIFY(Child<QTimer>(w, "tmrRevertForm")->isActive());
    // Legacy text, UTF-8 with a byte order mark and plain UTF-8 must all end as the same bytes.
    for (const char* name : {"a.de_DE.srt", "b.de_DE.srt", "c.de_DE.srt"})
        QCOMPARE(ReadAll(fixture_.PathOf(QLatin1String(name))), Utf8Subtitle);
}

// Each file's outcome, once it is known, is the message of a notification
// that is never shown on screen, with the file's report as its details;
// screen readers speak it when it "shows". So is the idle text, once, when
// the window first shows. The notification is no control: no focus, no
// drops, not on screen.
void FileDrop::outcomeGoesToAssistiveTechnology_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("heard");
    const QString idle = QStringLiteral("Drag subtitle files here... | (No file loaded)");
    const QString ready = Ready(QStringLiteral("Film.de_DE.srt")) + QStringLiteral(" | ") + ConvertedReport;
    // A file that is no subtitle leaves the report as it was: not its own.
    const QString rejected = QStringLiteral("Not a valid .srt subtitle file. | ");
    // "activated": the window manager makes the window active; "left
    // inactive": none does; "with files": files are handed over at start.
    // clang-format off
    QTest::newRow("success last") << "activated" << QStringList{"notes.txt", "Film.srt"} << QStringList{idle, rejected, ready};
    QTest::newRow("error last") << "activated" << QStringList{"Film.srt", "notes.txt"} << QStringList{idle, ready, rejected};
    QTest::newRow("window left inactive") << "left inactive" << QStringList{"Film.srt"} << QStringList{idle, ready};
    // The idle text is not what shows by the time it would be said.
    QTest::newRow("files at start") << "with files" << QStringList{"Film.srt"} << QStringList{ready};
    // clang-format on
}

// Keeps events of one type from a watched object.
class EventSwallower final : public QObject {
public:
    explicit EventSwallower(QEvent::Type type) : type_(type) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == type_; }

private:
    QEvent::Type type_;
};

void FileDrop::outcomeGoesToAssistiveTechnology() {
    QFETCH(QString, start);
    QFETCH(QStringList, files);
    QFETCH(QStringList, heard);
    // A window of its own, loaded and shown as the program does it, while
    // the test listens.
    fixture_.Close();
    frmMain w;
    auto* notification = Child<StatusAnnouncer>(w, "ntfStatus");
    const QTimer* activationWait = Child<QTimer>(w, "activationWait");
    QStringList announced;
    bool saidWhileWaiting = false;
    connect(notification, &StatusAnnouncer::announced, this,
            [&](const QString& message, const QString& details) {
                announced << message + " | " + details;
                saidWhileWaiting = saidWhileWaiting || activationWait->isActive();
            });
    QStringList paths;
    for (const QString& file : files)
        paths << (file.endsWith(QLatin1String(".srt")) ? fixture_.Subtitle(file) : fixture_.PathOf(file));
    QFile(fixture_.PathOf(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    // The offscreen platform activates every window it shows: here that is
    // what no window manager would do.
    EventSwallower inactive(QEvent::WindowActivate);
    if (start == QLatin1String("left inactive")) w.installEventFilter(&inactive);
    w.Load();
    w.show();
    // Waiting for an activation from the first showing on.
    QVERIFY(activationWait->isActive());
    if (start == QLatin1String("with files")) {
        QList<QByteArray> names;
        for (const QString& path : paths) names << QFile::encodeName(path);
        w.OpenFiles(names);
        QSignalSpy handled(&w, &frmMain::dropsHandled);
        QVERIFY(handled.wait(5000));
        // Nor when the wait for an activation ends.
        QTRY_VERIFY_WITH_TIMEOUT(!activationWait->isActive(), 5000);
        RunQueuedEvents();
        QCOMPARE(announced, heard);
        return;
    }
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(notification);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Notification);
    if (start == QLatin1String("activated")) {
        QApplication::postEvent(&w, new QEvent(QEvent::WindowActivate));
        QTRY_COMPARE_WITH_TIMEOUT(announced, heard.mid(0, 1), 500);
    } else {
        // Said once it is clear that no window manager will activate it.
        QTRY_COMPARE_WITH_TIMEOUT(announced, heard.mid(0, 1), 5000);
        QVERIFY(!saidWhileWaiting);
    }
    QCOMPARE(a->text(QAccessible::Name), QString(Idle));
    QCOMPARE(a->text(QAccessible::Description), QStringLiteral("(No file loaded)"));
    const auto data = WindowFixture::FileList(paths);
    QVERIFY(WindowFixture::Drop(w, &w, data.get()).dropped);
    // Said once: neither the wait after showing nor another activation says it again.
    QTRY_VERIFY_WITH_TIMEOUT(!activationWait->isActive(), 5000);
    QApplication::postEvent(&w, new QEvent(QEvent::WindowActivate));
    RunQueuedEvents();
    QCOMPARE(announced, heard);
    const QStringList last = heard.last().split(QStringLiteral(" | "));
    QCOMPARE(a->text(QAccessible::Name), last[0]);
    QCOMPARE(a->text(QAccessible::Description), last[1]);
    QVERIFY(notification->isHidden());
    QCOMPARE(notification->focusPolicy(), Qt::NoFocus);
    QVERIFY(!notification->acceptDrops());
    // The revert to the idle look is seen, and said by no notification.
    Child<QTimer>(w, "tmrRevertForm")->setInterval(1);
    Child<QTimer>(w, "tmrRevertForm")->start();
    QTRY_COMPARE(Child<QLabel>(w, "lblStatus")->text(), Idle);
    RunQueuedEvents();
    QCOMPARE(announced, heard);
}

void FileDrop::invalidLastEntry_data() {
    QTest::addColumn<QString>("last");
    // clang-format off
    QTest::newRow("text file") << QStringLiteral("notes.txt");
    QTest::newRow("folder") << QStringLiteral("Subtitles");
    // clang-format on
}

void FileDrop::invalidLastEntry() {
    QFETCH(QString, last);
    frmMain& w = *fixture_.window;
    const QString lastPath = fixture_.PathOf(last);
    if (last.endsWith(QLatin1String(".txt")))
        WriteAll(lastPath, AnsiSubtitle);
    else
        QVERIFY(QDir().mkdir(lastPath));
    // The valid file comes first, so that there is a report which the rejected entry could
    // overwrite.
    const auto data = WindowFixture::FileList({fixture_.Subtitle(QStringLiteral("Film.srt")), lastPath});
    QCoreApplication::processEvents();
    PaintRecorder recorder(w);
    QVERIFY(WindowFixture::Drop(w, Child<QLabel>(w, "lblInfo"), data.get()).dropped);

    QCOMPARE(ReadAll(fixture_.PathOf(QStringLiteral("Film.de_DE.srt"))), Utf8Subtitle);
    QCOMPARE(Child<QLabel>(w, "lblStatus")->text(), QStringLiteral("Not a valid .srt subtitle file."));
    QCOMPARE(SymbolShown(w), QStringLiteral("error"));
    // The report is still the last converted file's.
    QCOMPARE(Child<QLabel>(w, "lblInfo")->text(), ConvertedReport);
    QVERIFY(Child<QTimer>(w, "tmrRevertForm")->isActive());
    // The rejection itself is not painted during the drop.
    QList<PaintRecorder::Frame> during;
    for (const PaintRecorder::Frame& frame : recorder.frames)
        if (frame.duringDrop) during.append(frame);
    // Film.srt paints analyzing, processing and ready, and the last entry paints analyzing only: 3
    // + 1 = 4. Its error is drawn after the drop has returned.
    QCOMPARE(during.size(), 4);
    QCOMPARE(during.last().status, Analyzing);
    // A rejected text file keeps its bytes. A folder has none to read, so ReadAll is expected to
    // give an empty array.
    QCOMPARE(ReadAll(lastPath), last.endsWith(QLatin1String(".txt")) ? AnsiSubtitle : QByteArray());
}

void FileDrop::tickRevertsToIdleAndKeepsTheReport() {
    frmMain& w = *fixture_.window;
    QTimer* timer = Child<QTimer>(w, "tmrRevertForm");
    QCOMPARE(timer->interval(), 10000);
    QVERIFY(timer->isSingleShot());
    QVERIFY(!timer->isActive());

    const auto data = WindowFixture::FileList({fixture_.Subtitle(QStringLiteral("Film.srt"))});
    QVERIFY(WindowFixture::Drop(w, &w, data.get()).dropped);
    QVERIFY(timer->isActive());
    QCOMPARE(SymbolShown(w), QStringLiteral("ok"));

    // The tick itself, as the event loop would deliver it after ten seconds.
    QTimerEvent tick(timer->timerId());
    QApplication::sendEvent(timer, &tick);

    QVERIFY(!timer->isActive());
    QCOMPARE(SymbolShown(w), QStringLiteral("idle"));
    QCOMPARE(Child<QLabel>(w, "lblStatus")->text(), Idle);
    QCOMPARE(Child<QLabel>(w, "lblInfo")->text(), ConvertedReport);
    QCOMPARE(Child<QComboBox>(w, "cboLangCode")->currentText(), QStringLiteral("de_DE"));
    // The revert changes only the look: the outcome of the last file can still be queried
    // afterwards.
    QVERIFY(w.LastOutcome().RenamedFile);
    QCOMPARE(w.LastOutcome().StatusOutFile, std::string("Film.de_DE.srt"));
}

void FileDrop::newDropRestartsTheCount() {
    frmMain& w = *fixture_.window;
    const QTimer* timer = Child<QTimer>(w, "tmrRevertForm");
    const auto first = WindowFixture::FileList({fixture_.Subtitle(QStringLiteral("One.srt"))});
    QVERIFY(WindowFixture::Drop(w, &w, first.get()).dropped);
    QVERIFY(timer->isActive());

    const auto second = WindowFixture::FileList({fixture_.Subtitle(QStringLiteral("Two.srt"))});
    QCoreApplication::processEvents();
    PaintRecorder recorder(w);
    QVERIFY(WindowFixture::Drop(w, Child<QPushButton>(w, "cmdExit"), second.get()).dropped);
    // Stopped while the second file is handled, up to its last frame, and
    // running after it: counted from the end of the second file, not the
    // first.
    QCOMPARE(recorder.frames.size(), 3);
    for (const PaintRecorder::Frame& frame : recorder.frames) QVERIFY(!frame.timerRunning);
    QVERIFY(timer->isActive());
}

// In an English session, a Russian legacy file with the box on ru_RU is
// read in Windows-1251, the Russian page.
void FileDrop::languageCodePicksTheLegacyPage() {
    frmMain& w = *fixture_.window;
    Child<QComboBox>(w, "cboLangCode")->setEditText(QStringLiteral("ru_RU"));
    const QString russian =
        QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442, \u043A\u0430\u043A \u0434\u0435\u043B\u0430?");
    const QByteArray cue = "1\r\n00:00:01,000 --> 00:00:02,000\r\n";
    // In Windows-1251 the bytes CF F0 E8 E2 E5 F2 spell the first Russian word; in Windows-1252,
    // the Western page, the same bytes are accented Latin letters. Only the right page gives the
    // expected output.
    const QString path = fixture_.Subtitle(
        QStringLiteral("r.srt"), cue + "\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xE0\xEA \xE4\xE5\xEB\xE0?\r\n");
    const auto data = WindowFixture::FileList({path});
    QVERIFY(WindowFixture::Drop(w, &w, data.get()).dropped);
    // The cue number and times are ASCII and pass unchanged, while each Cyrillic letter grows from
    // one byte to two: CF becomes D0 9F.
    QCOMPARE(ReadAll(fixture_.PathOf(QStringLiteral("r.ru_RU.srt"))), cue + russian.toUtf8() + "\r\n");
    QCOMPARE(Child<QLabel>(w, "lblStatus")->text(), Ready(QStringLiteral("r.ru_RU.srt")));
}

void FileDrop::inputWaitsForTheDropButEndingDoesNot_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("input");
    // "ends": at once, during the drop; "about", "on top": once the drop is
    // done, the About box shows or the box is cleared; "typed": nothing but
    // the language box's text.
    QTest::addColumn<QString>("effect");
    // clang-format off
    QTest::newRow("a click on About") << "cmdAbout" << "click About" << "about";
    QTest::newRow("Alt+T") << "cmdAbout" << "Alt+T" << "on top";
    QTest::newRow("Escape") << "cmdAbout" << "Escape" << "ends";
    QTest::newRow("a click on Exit") << "cmdAbout" << "click Exit" << "ends";
    QTest::newRow("Alt+E") << "cmdAbout" << "Alt+E" << "ends";
    QTest::newRow("Space on Exit") << "cmdExit" << "Space" << "ends";
    QTest::newRow("Enter on Exit") << "cmdExit" << "Enter" << "ends";
    // Exit is the window's default button.
    QTest::newRow("Enter on the language box") << "cboLangCode" << "Enter" << "ends";
    QTest::newRow("Enter on About") << "cmdAbout" << "Enter" << "about";
    QTest::newRow("Space on About") << "cmdAbout" << "Space" << "about";
    // The held Tab takes the focus to the language box first.
    QTest::newRow("Tab, then Space on Exit") << "cmdExit" << "Tab Space" << "typed";
    // clang-format on
}

// Input as the platform gives it, to the native window, in a pause between
// two files: it takes effect once the drop is done, but what ends the
// program (Escape, and whatever clicks Exit) ends it at once.
void FileDrop::inputWaitsForTheDropButEndingDoesNot() {
    QFETCH(QString, focus);
    QFETCH(QString, input);
    QFETCH(QString, effect);
    frmMain& w = *fixture_.window;
    // Longer than the check box's animated click.
    ProgressDelay = 20;
    QList<QByteArray> paths;
    for (int i = 0; i < 6; ++i)
        paths << QFile::encodeName(fixture_.Subtitle(QStringLiteral("w%1.srt").arg(i)));
    auto* onTop = Child<QCheckBox>(w, "chkAlwaysOnTop");
    auto* box = Child<QComboBox>(w, "cboLangCode");
    Target(focus)->setFocus();
    QSignalSpy ended(&w, &frmMain::endRequested);
    QSignalSpy handled(&w, &frmMain::dropsHandled);
    QList<bool> endedWhileHandling;
    connect(&w, &frmMain::endRequested, this, [&] { endedWhileHandling << w.IsHandlingDrops(); });
    bool seenWhileHandling = false;
    // The About box is closed as soon as it shows.
    bool aboutShown = false;
    QTimer::singleShot(12, this, [&] {
        QWindow* native = w.windowHandle();
        auto click = [&](const char* name) {
            const QWidget* button = Child<QPushButton>(w, name);
            QTest::mouseClick(native, Qt::LeftButton, {}, button->mapTo(&w, button->rect().center()));
        };
        if (input == QLatin1String("click About")) {
            click("cmdAbout");
        } else if (input == QLatin1String("click Exit")) {
            click("cmdExit");
        } else if (input.startsWith(QLatin1String("Alt+"))) {
            QTest::keyClick(native, input.back() == u'T' ? Qt::Key_T : Qt::Key_E, Qt::AltModifier);
        } else {
            for (const QString& key : input.split(u' '))
                QTest::keyClick(native, key == QLatin1String("Escape")  ? Qt::Key_Escape
                                        : key == QLatin1String("Enter") ? Qt::Key_Return
                                        : key == QLatin1String("Tab")   ? Qt::Key_Tab
                                                                        : Qt::Key_Space);
        }
    });
    // What it did by the time the last file is done.
    connect(&w, &frmMain::dropsHandled, this, [&] {
        seenWhileHandling = aboutShown || !onTop->isChecked() || box->currentText() != QLatin1String("de_DE");
    });
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            aboutShown = true;
            box->close();
        }
    });
    closer.start(5);
    w.OpenFiles(paths);
    QVERIFY(handled.wait(20000));
    QTest::qWait(300);

    QVERIFY(!seenWhileHandling);
    QCOMPARE(endedWhileHandling, effect == QLatin1String("ends") ? QList<bool>{true} : QList<bool>());
    QCOMPARE(aboutShown, effect == QLatin1String("about"));
    QCOMPARE(onTop->isChecked(), effect != QLatin1String("on top"));
    if (effect == QLatin1String("typed"))
        QVERIFY(QApplication::focusWidget() == box || box->isAncestorOf(QApplication::focusWidget()));
    // Here the fixture keeps the program alive: every file is handled.
    QCOMPARE(ReadAll(fixture_.PathOf(QStringLiteral("w5.de_DE.srt"))), Utf8Subtitle);
}

// Forty files with both pauses: the drop returns at once, a timer ticks
// during the pauses (painting and the window manager are answered), and a
// drop that comes meanwhile joins the end of the list.
void FileDrop::longDropKeepsTheEventLoopTurning() {
    frmMain& w = *fixture_.window;
    ProgressDelay = 3;
    QStringList paths;
    for (int i = 0; i < 40; ++i)
        paths << fixture_.Subtitle(QStringLiteral("f%1.srt").arg(i, 2, 10, QChar(u'0')));
    const auto first = WindowFixture::FileList(paths);
    // Created before the first drop, so the timer callback has only to deliver it.
    const auto second = WindowFixture::FileList({fixture_.Subtitle(QStringLiteral("late.srt"))});

    int ticksWhileBusy = 0;
    bool secondDropped = false;
    QTimer ticker;
    ticker.setInterval(1);
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (!w.IsHandlingDrops()) return;
        ++ticksWhileBusy;
        // Equality, not "at least", so the second drop is sent once only.
        if (ticksWhileBusy == 10) {
            // Delivered as the platform delivers a drag, without waiting for it.
            QWindow* native = w.windowHandle();
            // Qt hands a drop to the widget found by the drag enter before it, so enter, move and
            // drop are sent in that order.
            QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, second.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(native, &enter);
            QDragMoveEvent over(QPoint(4, 4), Qt::CopyAction, second.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(native, &over);
            QDropEvent drop(QPointF(4, 4), Qt::CopyAction, second.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(native, &drop);
            secondDropped = drop.isAccepted();
        }
    });
    ticker.start();

    // Sent directly and not through the fixture, so that the state right after the drop can be
    // seen before the event loop turns.
    QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, first.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.windowHandle(), &enter);
    QDragMoveEvent over(QPoint(4, 4), Qt::CopyAction, first.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.windowHandle(), &over);
    QDropEvent drop(QPointF(4, 4), Qt::CopyAction, first.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.windowHandle(), &drop);
    QVERIFY(drop.isAccepted());
    // Taken, not yet handled: the source hears at once that the drop is over.
    QVERIFY(w.IsHandlingDrops());
    // ReadAll gives an empty array for a file that is not there: even the first of the forty has
    // not been converted yet.
    QCOMPARE(ReadAll(fixture_.PathOf(QStringLiteral("f00.de_DE.srt"))), QByteArray());

    // Created after the drop without missing the signal, since the files are handled only once
    // wait() lets events run.
    QSignalSpy handled(&w, &frmMain::dropsHandled);
    QVERIFY(handled.wait(20000));
    QVERIFY(secondDropped);
    // One tick per file on average. A loop blocked for the length of the drop would give hardly
    // any.
    QVERIFY2(ticksWhileBusy >= 40, qPrintable(QString::number(ticksWhileBusy)));
    for (int i = 0; i < 40; ++i)
        QCOMPARE(ReadAll(fixture_.PathOf(QStringLiteral("f%1.de_DE.srt").arg(i, 2, 10, QChar(u'0')))),
                 Utf8Subtitle);
    // The late file came last.
    QCOMPARE(Child<QLabel>(w, "lblStatus")->text(), Ready(QStringLiteral("late.de_DE.srt")));
    // The late file extended the running work, so its end is signalled once for both drops and not
    // once for each.
    QCOMPARE(handled.count(), 1);
}

// The language box and its text field take no drops of their own: a file
// dropped there follows the window's rules, and the typed code stays.
void FileDrop::languageBoxLeavesDropsToTheWindow_data() {
    QTest::addColumn<QString>("offer");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("taken");
    // clang-format off
    QTest::newRow("file, copy") << QStringLiteral("file") << int(Qt::CopyAction) << true;
    QTest::newRow("file, move only") << QStringLiteral("file") << int(Qt::MoveAction) << false;
    QTest::newRow("file, link only") << QStringLiteral("file") << int(Qt::LinkAction) << false;
    QTest::newRow("text, copy") << QStringLiteral("text") << int(Qt::CopyAction) << false;
    // clang-format on
}

void FileDrop::languageBoxLeavesDropsToTheWindow() {
    QFETCH(QString, offer);
    QFETCH(int, actions);
    QFETCH(bool, taken);
    frmMain& w = *fixture_.window;
    // Differs from the de_DE the box starts with, so a box that was reset by the drop would be
    // noticed.
    Child<QComboBox>(w, "cboLangCode")->setEditText(QStringLiteral("en_GB"));
    const QString path = fixture_.Subtitle(QStringLiteral("Film.srt"));
    // Makes sure that a file of this name found at the end was written by this drop.
    QFile::remove(fixture_.PathOf(QStringLiteral("Film.en_GB.srt")));
    auto data = WindowFixture::FileList({path});
    if (offer == QLatin1String("text")) {
        // Replaces the file list with the path as plain text, which a text field would normally
        // insert at the drop position.
        data = std::make_unique<QMimeData>();
        data->setText(path);
    }
    // Aims at the inner text field, the topmost widget at that spot and the one that would take a
    // text drop for itself.
    const auto result = WindowFixture::Drag(w, Child<QComboBox>(w, "cboLangCode")->lineEdit(), data.get(),
                                            Qt::DropActions(actions));
    QVERIFY(result.reached);
    QCOMPARE(result.accepted, taken);
    QCOMPARE(result.dropped, taken);
    QCOMPARE(Child<QComboBox>(w, "cboLangCode")->currentText(), QStringLiteral("en_GB"));
    // A refused offer must leave no output file, which ReadAll gives as an empty array.
    QCOMPARE(ReadAll(fixture_.PathOf(QStringLiteral("Film.en_GB.srt"))), taken ? Utf8Subtitle : QByteArray());
}

}  // namespace ondrel::test

// Supplies main() with the application object that widgets need. As the class has Q_OBJECT inside
// a .cpp file, the moc output is included below, after the class definition; without it the
// program would not link.
QTEST_MAIN(ondrel::test::FileDrop)
#include "FileDropTest.moc"
