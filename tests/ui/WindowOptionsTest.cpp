// The language box's rule, always-on-top, the keyboard (focus order, Escape,
// Enter, access keys), the About box and ending the program.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <functional>

#include "AboutBox.h"
#include "PlatformChoice.h"
#include "SetAlwaysOnTop.h"
#include "WindowFixture.h"

namespace ondrel::test {
namespace {

// The web address is the publisher's, set in one place.
const QString AboutText =
    QStringLiteral(
        "Ondrel 1.0.0.20\n"
        "\n"
        "Copyright \u00A9 2026 The Ondrel developers\n") +
    QString::fromUtf8(WebAddress) +
    QStringLiteral(
        "\n"
        "\n"
        "Utility to ensure .srt subtitle file compatibility for Facebook videos\n"
        "\n"
        "Drop .srt files on the window to make them ready for upload.\n"
        "\n"
        "This tool comes without any warranty or liability for anything caused by using or not "
        "being able to use this tool.");

// A snapshot taken while the message box is open, because the box has been closed by the time the
// test compares anything. WatchForMessageBox fills it by position, so a member added, removed or
// moved here needs the same change in that initialiser.
struct SeenBox {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QFont font;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    bool modal = false;
    // Every name, description and value in the box's accessible tree.
    QStringList accessibleTexts;
    QImage iconShown;  // in the screen's pixels
    qreal ratio = 1;   // the box's device pixels per pixel
    bool okHasIcon = false;
};

// Walks the tree depth first: a node's own texts come before those of its children. A null
// interface ends the branch, and empty texts are left out, so the list holds just what a screen
// reader would have to say.
void CollectAccessibleTexts(QAccessibleInterface* node, QStringList& texts) {
    if (!node) return;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        if (const QString text = node->text(kind); !text.isEmpty()) texts.append(text);
    for (int i = 0; i < node->childCount(); ++i) CollectAccessibleTexts(node->child(i), texts);
}

// Runs `action`, which may open a modal message box, at once or (an access
// key's click) within `withinMs`; notes the box and closes it with OK.
SeenBox WatchForMessageBox(const std::function<void()>& action, int withinMs = 0) {
    // A modal box opened with exec() blocks `action` in a nested event loop, so the box has to be
    // read and closed from a timer that fires inside that loop. With `withinMs` at 0 this relies
    // on `action` not returning before the box is closed; a box that opens later needs a waiting
    // time.
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    // The handler writes to the local `seen` by reference. `poll` is declared after it and so
    // destroyed before it, which ends the connection while the target still exists.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Filled in the order of SeenBox's members. The last four values are placeholders: the
        // texts, picture, ratio and OK icon are set by the statements that follow, once the struct
        // has been replaced as a whole.
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->icon(),
                box->font(),
                box->standardButtons(),
                int(box->buttons().size()),
                box->isModal(),
                {},
                {},
                1,
                false};
        CollectAccessibleTexts(QAccessible::queryAccessibleInterface(box), seen.accessibleTexts);
        // QImage's comparison takes the pixel format into account, so aboutBox converts its
        // expected picture to the same format.
        seen.iconShown = box->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        seen.ratio = box->devicePixelRatioF();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) seen.okHasIcon = !ok->icon().isNull();
        // Closing the box ends its nested loop and lets `action` return. A box without an OK
        // button is rejected instead, so that the test fails on its comparisons rather than
        // hanging.
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    });
    poll.start();
    action();
    QCoreApplication::processEvents();
    // The result is dropped on purpose: a box that never came leaves `seen.shown` false, and the
    // caller checks that.
    if (withinMs > 0) (void)QTest::qWaitFor([&] { return seen.shown; }, withinMs);
    return seen;
}

// Active at once, without asking the window manager. Qt 6.5 deprecates this
// for QWidget::activateWindow(), which asks it.
void MakeActive(QWidget* window) {
    // The warning is silenced for this one call; the pop below restores the setting for the rest
    // of the file.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. One named with _data supplies the
// rows for the slot of the same name, and init and cleanup run around each row, so every row gets
// a freshly loaded window.
class WindowOptions final : public QObject {
    Q_OBJECT

private slots:
    // Key events, shortcuts and QApplication::focusWidget() depend on an active window, so the
    // tests start only once activation has come through.
    void init() {
        fixture_.Open();
        MakeActive(fixture_.window.get());
        QVERIFY(QTest::qWaitForWindowActive(fixture_.window.get()));
    }
    void cleanup() { fixture_.Close(); }

    void languageRule_data();
    void languageRule();
    void languageList();
    void alwaysOnTopFollowsTheBox();
    void alwaysOnTopWhereNoneCanBeHad_data();
    void alwaysOnTopWhereNoneCanBeHad();
    void platformsThatKeepWindowsOnTop_data();
    void platformsThatKeepWindowsOnTop();
    void focusOrder();
    void escapeEndsEverywhere_data();
    void escapeEndsEverywhere();
    void enterClicksExitUnlessOnAbout_data();
    void enterClicksExitUnlessOnAbout();
    void accessKeys();
    void closingEnds();
    void aboutBox();
    void platformChoice_data();
    void platformChoice();

private:
    // Looks the element up as a plain QWidget, so that one list of names can cover buttons, labels
    // and boxes. Unlike Child it returns null for an unknown name, and the callers use the result
    // unchecked: the names in the data rows must exist.
    QWidget* Focusable(const QString& name) const { return fixture_.window->findChild<QWidget*>(name); }
    // Lives as long as the test object: Open and Close replace the window, while the temporary
    // folder stays the same from test to test.
    WindowFixture fixture_;
};

// `before` is itself set through the box and must survive the rule, so it has to be at most five
// code units long or exactly "(None)".
void WindowOptions::languageRule_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    // "typed" appends keys at the end of `before`; "pasted" pastes there.
    // clang-format off
    QTest::newRow("sixth character typed behind de_DE") << "typed" << "de_DE" << "X" << "de_DE";
    QTest::newRow("en_GB typed") << "typed" << "" << "en_GB" << "en_GB";
    QTest::newRow("pt_BR typed") << "typed" << "" << "pt_BR" << "pt_BR";
    QTest::newRow("single letter typed") << "typed" << "" << "x" << "x";
    // Five characters of any kind stay as they are: the rule looks at the length, not at the shape
    // of a code.
    QTest::newRow("any five characters typed") << "typed" << "" << "12 /." << "12 /.";
    // "abcde" is still allowed; the f makes six and turns the text into de_DE. The g then makes
    // six again, and the result is de_DE once more.
    QTest::newRow("seven characters typed one by one") << "typed" << "" << "abcdefg" << "de_DE";
    QTest::newRow("everything deleted") << "set" << "de_DE" << "" << "";
    QTest::newRow("long text pasted") << "pasted" << "" << "english" << "de_DE";
    // "e" and "n_US" make five characters together, so the length that counts is that of the whole
    // text after the paste.
    QTest::newRow("five pasted into one") << "pasted" << "e" << "n_US" << "en_US";
    // "(None)" has six characters and is kept all the same, as the one exception to the length
    // limit that these rows show.
    QTest::newRow("(None) picked") << "picked" << "de_DE" << "(None)" << "(None)";
    QTest::newRow("ar_AR picked") << "picked" << "(None)" << "ar_AR" << "ar_AR";
    QTest::newRow("ar_AE typed, as before") << "typed" << "" << "ar_AE" << "ar_AE";
    QTest::newRow("(None) set") << "set" << "de_DE" << "(None)" << "(None)";
    // The exception is compared exactly: another case, or the trailing space of the next row,
    // makes it an ordinary text that is too long.
    QTest::newRow("(none) set") << "set" << "de_DE" << "(none)" << "de_DE";
    QTest::newRow("(None) and a space set") << "set" << "de_DE" << "(None) " << "de_DE";
    // Length is counted in UTF-16 code units: 2 + 2 + 2 = 6 here, although a reader sees five
    // characters. The next row has 1 + 2 + 2 = 5 and stays. \U takes exactly eight hex digits, so
    // the "cd" behind it is not read as part of the number.
    QTest::newRow("six code units, one a surrogate pair") << "set" << "" << "ab\U0001F600cd" << "de_DE";
    QTest::newRow("five code units with a surrogate pair") << "set" << "" << "a\U0001F600cd" << "a\U0001F600cd";
    // clang-format on
}

void WindowOptions::languageRule() {
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QComboBox* box = Child<QComboBox>(*fixture_.window, "cboLangCode");
    box->setEditText(before);
    QCOMPARE(box->currentText(), before);
    box->setFocus();
    // Puts the cursor at the end with nothing selected; typed or pasted text would otherwise
    // replace a selection instead of being appended.
    box->lineEdit()->end(false);
    if (how == QLatin1String("typed")) {
        QTest::keyClicks(box, input);
    } else if (how == QLatin1String("pasted")) {
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("picked")) {
        box->setCurrentIndex(box->findText(input));
    } else {
        box->setEditText(input);
    }
    QCOMPARE(box->currentText(), after);
    // The window's own value must agree with what the field shows, also after the rule has
    // replaced the text.
    QCOMPARE(QString::fromStdU16String(fixture_.window->LangCode()), after);
    // The list keeps its seven entries: a text that is typed, pasted or set is not added to it.
    QCOMPARE(box->count(), 7);
}

void WindowOptions::languageList() {
    QComboBox* box = Child<QComboBox>(*fixture_.window, "cboLangCode");
    QVERIFY(box->isEditable());
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
    QCOMPARE(entries, (QStringList{"de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ar_AR", "(None)"}));
    // Nothing completes what is typed.
    box->setEditText(QString());
    box->setFocus();
    // Both en_US and es_ES begin with this letter, so a completer that filled in text would leave
    // more than "e" in the field.
    QTest::keyClicks(box, QStringLiteral("e"));
    QCOMPARE(box->currentText(), QStringLiteral("e"));
}

void WindowOptions::alwaysOnTopFollowsTheBox() {
    frmMain& w = *fixture_.window;
    QWindow* handle = w.windowHandle();
    QVERIFY(handle);
    QVERIFY(handle->flags() & Qt::WindowStaysOnTopHint);
    const QPoint placed = w.pos();
    // Despite its name the spy counts every change of visibility, hiding and showing alike.
    // QWidget::setWindowFlags() hides a window, so a change made that way would be counted.
    QSignalSpy hidden(handle, &QWindow::visibleChanged);
    const WId native = w.winId();

    Child<QCheckBox>(w, "chkAlwaysOnTop")->click();
    QVERIFY(!(handle->flags() & Qt::WindowStaysOnTopHint));
    // The widget keeps its own copy of the flags beside the native window's. Both have to change,
    // or the two would disagree about whether the window stays on top.
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    // An access key's click is animated and takes effect a moment later, hence the retry; the
    // direct click() above acts at once.
    QTRY_VERIFY(handle->flags() & Qt::WindowStaysOnTopHint);
    QVERIFY(Child<QCheckBox>(w, "chkAlwaysOnTop")->isChecked());
    // Changed in place: never hidden, the same native window, not moved.
    QCOMPARE(hidden.count(), 0);
    QCOMPARE(w.winId(), native);
    QCOMPARE(w.pos(), placed);
    QVERIFY(w.isVisible());

    // Construction alone does not set the hint; the fixture's window had it after Load and show.
    frmMain notLoaded;
    QVERIFY(!(notLoaded.windowFlags() & Qt::WindowStaysOnTopHint));
}

void WindowOptions::alwaysOnTopWhereNoneCanBeHad_data() {
    QTest::addColumn<bool>("possible");
    QTest::newRow("the platform keeps windows on top") << true;
    QTest::newRow("it cannot (Wayland)") << false;
}

// Where the platform cannot keep the window on top the box is cleared and
// disabled, and its tip says why; neither a click nor Alt+T ticks it.
void WindowOptions::alwaysOnTopWhereNoneCanBeHad() {
    QFETCH(bool, possible);
    // Leaves `w` as the only main window, so that activation and Alt+T reach it. The Close in
    // cleanup then finds nothing to destroy, which is harmless.
    fixture_.Close();
    // The second argument states what the platform can do, so both rows run on whatever platform
    // the test has.
    frmMain w(nullptr, possible);
    w.Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MakeActive(&w);
    auto* box = Child<QCheckBox>(w, "chkAlwaysOnTop");
    QCOMPARE(box->isChecked(), possible);
    QCOMPARE(box->isEnabled(), possible);
    QCOMPARE(bool(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint), possible);
    const QString tip = QStringLiteral("Check this box to make Ondrel's window stay always on top.");
    QCOMPARE(box->toolTip(),
             possible ? tip
                      : tip + QStringLiteral(
                                  " This desktop (Wayland) does not let a program keep its window on top."));
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->state().disabled, !possible);
    if (possible) return;
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    // Alt+T would tick the box only after a delay, so an immediate check would pass even if the
    // key still worked.
    QTest::qWait(200);
    QVERIFY(!box->isChecked());
    QVERIFY(!(w.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    // The tab order passes over it.
    box->setFocus();
    QVERIFY(!box->hasFocus());
}

void WindowOptions::platformsThatKeepWindowsOnTop_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("keeps");
    // clang-format off
    QTest::newRow("X11") << "xcb" << true;
    QTest::newRow("Wayland") << "wayland" << false;
    // Plugin names can carry a suffix, so a comparison with "wayland" alone would miss this one.
    QTest::newRow("Wayland with EGL") << "wayland-egl" << false;
    QTest::newRow("offscreen") << "offscreen" << true;
    // clang-format on
}

void WindowOptions::platformsThatKeepWindowsOnTop() {
    QFETCH(QString, platform);
    QFETCH(bool, keeps);
    QCOMPARE(PlatformKeepsWindowsOnTop(platform), keeps);
}

void WindowOptions::focusOrder() {
    frmMain& w = *fixture_.window;
    QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(w, "cmdAbout"));
    // cmdExit stands at both ends: starting from cmdAbout, six Tabs go once round and one step
    // further, which proves that the order is a closed ring. Two steps back from cmdExit then lead
    // to cmdAbout and picStatus.
    const QStringList order = {"cmdExit",   "cboLangCode", "chkAlwaysOnTop",
                               "picStatus", "cmdAbout",    "cmdExit"};
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Focusable(next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(w, "cmdAbout"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), Child<QLabel>(w, "picStatus"));
}

void WindowOptions::escapeEndsEverywhere_data() {
    QTest::addColumn<QString>("focus");
    for (const char* name : {"cmdAbout", "cmdExit", "cboLangCode", "chkAlwaysOnTop", "picStatus"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void WindowOptions::escapeEndsEverywhere() {
    QFETCH(QString, focus);
    QSignalSpy ended(fixture_.window.get(), &frmMain::endRequested);
    QWidget* widget = Focusable(focus);
    widget->setFocus();
    QCOMPARE(QApplication::focusWidget(), widget);
    // Escape on cmdAbout must end the program and not click the button, so the key is sent while a
    // box would be noticed.
    const SeenBox box = WatchForMessageBox([&] { QTest::keyClick(widget, Qt::Key_Escape); });
    QCOMPARE(ended.count(), 1);
    QVERIFY(!box.shown);
}

void WindowOptions::enterClicksExitUnlessOnAbout_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("about");
    for (const auto& [key, keyName] :
         {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"}}) {
        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys, so both are tried on each of the five elements, ten rows in all.
        QTest::addRow("%s on cmdAbout", keyName) << "cmdAbout" << int(key) << true;
        for (const char* name : {"cmdExit", "cboLangCode", "chkAlwaysOnTop", "picStatus"})
            QTest::addRow("%s on %s", keyName, name) << name << int(key) << false;
    }
}

void WindowOptions::enterClicksExitUnlessOnAbout() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, about);
    frmMain& w = *fixture_.window;
    QSignalSpy ended(&w, &frmMain::endRequested);
    // en_GB is not in the list, so an Enter that inserted the text would show as an eighth entry.
    Child<QComboBox>(w, "cboLangCode")->setEditText(QStringLiteral("en_GB"));
    QWidget* widget = Focusable(focus);
    widget->setFocus();
    const SeenBox box = WatchForMessageBox([&] { QTest::keyClick(widget, Qt::Key(key)); });
    QCOMPARE(box.shown, about);
    QCOMPARE(ended.count(), about ? 0 : 1);
    // Enter in the language box adds no entry and keeps the text.
    QCOMPARE(Child<QComboBox>(w, "cboLangCode")->count(), 7);
    QCOMPARE(Child<QComboBox>(w, "cboLangCode")->currentText(), QStringLiteral("en_GB"));
    // The check box starts ticked, so this also shows that Enter on it does not toggle it.
    QVERIFY(Child<QCheckBox>(w, "chkAlwaysOnTop")->isChecked());
}

void WindowOptions::accessKeys() {
    frmMain& w = *fixture_.window;
    QSignalSpy ended(&w, &frmMain::endRequested);
    const SeenBox box = WatchForMessageBox([&] { QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier); }, 5000);
    QVERIFY(box.shown);
    QCOMPARE(ended.count(), 0);
    // The About box took the activation, and shortcuts work only in the active window, so the
    // window is made active again before the next key.
    MakeActive(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(!Child<QCheckBox>(w, "chkAlwaysOnTop")->isChecked());
    // Comes last because it asks for the end of the program; the count was still 0 after Alt+A.
    QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(ended.count(), 1);
}

void WindowOptions::closingEnds() {
    QSignalSpy ended(fixture_.window.get(), &frmMain::endRequested);
    QSignalSpy exitClicked(Child<QPushButton>(*fixture_.window, "cmdExit"), &QPushButton::clicked);
    // The fixture owns the window, so the object outlives close() and its Exit button can still be
    // clicked. Two end requests but one click show that closing does not go through the button.
    fixture_.window->close();
    QCOMPARE(ended.count(), 1);
    Child<QPushButton>(*fixture_.window, "cmdExit")->click();
    QCOMPARE(ended.count(), 2);
    QCOMPARE(exitClicked.count(), 1);
}

void WindowOptions::aboutBox() {
    // The qualified name is the program's function; unqualified, AboutText is the expected text at
    // the top of this file.
    QCOMPARE(ondrel::AboutText(), AboutText);
    // Opened twice, so that a box which is right only the first time is caught.
    for (int click = 0; click < 2; ++click) {
        const SeenBox box =
            WatchForMessageBox([&] { Child<QPushButton>(*fixture_.window, "cmdAbout")->click(); });
        QVERIFY(box.shown);
        QVERIFY(box.modal);
        QCOMPARE(box.title, QStringLiteral("About Ondrel"));
        QCOMPARE(box.text, AboutText);
        // What a screen reader is given holds the text, and no carriage
        // return to read out.
        QVERIFY(box.accessibleTexts.contains(AboutText));
        for (const QString& text : box.accessibleTexts) QVERIFY2(!text.contains(u'\r'), qPrintable(text));
        QCOMPARE(box.icon, QMessageBox::Information);
        // The program's own symbol, drawn for the screen's scale (run again
        // at 2x), not a picture enlarged; and a plain OK.
        QCOMPARE(
            box.iconShown,
            StatusPicture(StatusSymbol::Idle, box.ratio).toImage().convertToFormat(QImage::Format_ARGB32));
        // 32 by 32 at a ratio of 1 and 64 by 64 at 2: the size in real pixels has to grow with the
        // scale.
        QCOMPARE(box.iconShown.size(), QSize(32, 32) * box.ratio);
        QVERIFY(!box.okHasIcon);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // standardButtons() does not tell of custom buttons, so the total is checked as well.
        QCOMPARE(box.buttonCount, 1);
        // The window's own font, not the desktop's.
        QCOMPARE(box.font, fixture_.window->font());
    }
}

// With an X server at hand and no choice of the user's, the X11 plugin;
// the user's choice, or no X server, leave it to Qt.
void WindowOptions::platformChoice_data() {
    // An empty `display` or `waylandDisplay` stands for a variable that is not set, and an empty
    // `chosen` for no decision.
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("userChoice");
    QTest::addColumn<QString>("chosen");
    // clang-format off
    QTest::newRow("X server, no choice") << ":0" << "" << "" << "xcb";
    // Wayland where the X server does not answer.
    QTest::newRow("X server beside Wayland") << ":1" << "wayland-0" << "" << "xcb;wayland";
    QTest::newRow("user chose wayland") << ":0" << "wayland-0" << "wayland" << "";
    QTest::newRow("user chose offscreen") << "" << "" << "offscreen" << "";
    QTest::newRow("Wayland only") << "" << "wayland-0" << "" << "";
    // clang-format on
}

void WindowOptions::platformChoice() {
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, userChoice);
    QFETCH(QString, chosen);
    // The byte arrays are named because the pointers passed below must stay valid during the call
    // and while the result is read.
    const QByteArray d = display.toUtf8(), w = waylandDisplay.toUtf8(), u = userChoice.toUtf8();
    // The two displays are passed as null when empty, as getenv gives for an unset variable; the
    // user's choice is passed as an empty string instead.
    const char* platform = QtPlatformFor(display.isEmpty() ? nullptr : d.constData(),
                                         waylandDisplay.isEmpty() ? nullptr : w.constData(), u.constData());
    QCOMPARE(QString::fromLatin1(platform ? platform : ""), chosen);
}

}  // namespace ondrel::test

// The .moc include has to follow the class, because Q_OBJECT is used in a source file and the
// generated code needs the full definition.
QTEST_MAIN(ondrel::test::WindowOptions)
#include "WindowOptionsTest.moc"
