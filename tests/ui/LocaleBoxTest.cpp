// The language box and Facebook's locales: the completer that offers them as
// a code is typed, and the mark on a code that Facebook does not know.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

#include "LocaleCompleter.h"
#include "WindowFixture.h"

namespace ondrel::test {

class LocaleBox final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture_.Open();
        box_ = Child<QComboBox>(*fixture_.window, "cboLangCode");
        box_->setFocus();
    }
    void cleanup() { fixture_.Close(); }

    void completerOffersAndSets_data();
    void completerOffersAndSets();
    void nothingOffered_data();
    void nothingOffered();
    void sixthCharacterWithOffersOpen();
    void escapeWithOffersOpen();
    void warningMark_data();
    void warningMark();

private:
    QAbstractItemView* Offers() const { return box_->completer()->popup(); }
    QStringList Offered() const {
        QStringList codes;
        const QAbstractItemModel* model = box_->completer()->completionModel();
        for (int row = 0; row < model->rowCount(); ++row)
            codes << box_->completer()->pathFromIndex(model->index(row, 0));
        return codes;
    }
    // Key by key, as a keyboard of the text's script would send it (Qt
    // Test's key clicks take Latin-1 alone).
    void Type(const QString& text) {
        box_->setEditText(QString());
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box_, &press);
            QApplication::sendEvent(box_, &release);
        }
    }
    QAction* Mark() const { return Child<QAction>(*fixture_.window, "actLangCodeWarning"); }
    // The mark as drawn: the button that the text field shows for it.
    bool MarkOnScreen() const {
        for (auto* button : box_->lineEdit()->findChildren<QToolButton*>())
            if (button->defaultAction() == Mark()) return button->isVisible();
        return false;
    }

    WindowFixture fixture_;
    QComboBox* box_ = nullptr;
};

void LocaleBox::completerOffersAndSets_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    // clang-format off
    QTest::newRow("code's language") << "ru" << "ru_RU";
    QTest::newRow("code's language in capitals") << "RU" << "ru_RU";
    QTest::newRow("English name") << "Rus" << "ru_RU";
    QTest::newRow("own name") << QString::fromUtf8("Рус") << "ru_RU";
    QTest::newRow("second word of a name") << "Kans" << "ja_KS";
    QTest::newRow("Arabic by name") << "arab" << "ar_AR";
    QTest::newRow("code in the wrong case") << "de_de" << "de_DE";
    QTest::newRow("Chinese by own name") << QString::fromUtf8("中文") << "zh_CN";
    // clang-format on
}

void LocaleBox::completerOffersAndSets() {
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QSignalSpy changes(box_, &QComboBox::editTextChanged);
    Type(typed);
    // Offered, never filled in.
    QCOMPARE(box_->currentText(), typed);
    QTRY_VERIFY(Offers()->isVisible());
    QCOMPARE(Offered().value(0), first);
    QTest::keyClick(Offers(), Qt::Key_Down);
    QTest::keyClick(Offers(), Qt::Key_Return);
    QVERIFY(!Offers()->isVisible());
    QCOMPARE(box_->currentText(), first);
    QCOMPARE(QString::fromStdU16String(fixture_.window->LangCode()), first);
    // Set as any change of the text is, through the box's rule.
    QCOMPARE(changes.last().at(0).toString(), first);
    QCOMPARE(box_->count(), 7);
    QVERIFY(!Mark()->isVisible());
}

void LocaleBox::nothingOffered_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing near") << "xq";
    QTest::newRow("a complete code") << "de_DE";
    QTest::newRow("spaces") << "  ";
}

void LocaleBox::nothingOffered() {
    QFETCH(QString, typed);
    Type(typed);
    QCOMPARE(box_->currentText(), typed);
    QCoreApplication::processEvents();
    QVERIFY(!Offers()->isVisible());
}

// The rule turns an over-long text back into de_DE, offers open or not.
void LocaleBox::sixthCharacterWithOffersOpen() {
    Type(QStringLiteral("en_G"));
    QTRY_VERIFY(Offers()->isVisible());
    QTest::keyClicks(box_, QStringLiteral("BX"));
    QCOMPARE(box_->currentText(), QStringLiteral("de_DE"));
    QVERIFY(!Offers()->isVisible());
}

// Escape closes the offers, as it closes the box's own list; the next one
// ends the program, as everywhere in the window.
void LocaleBox::escapeWithOffersOpen() {
    QSignalSpy ended(fixture_.window.get(), &frmMain::endRequested);
    Type(QStringLiteral("ru"));
    QTRY_VERIFY(Offers()->isVisible());
    QTest::keyClick(Offers(), Qt::Key_Escape);
    QVERIFY(!Offers()->isVisible());
    QCOMPARE(ended.count(), 0);
    QCOMPARE(box_->currentText(), QStringLiteral("ru"));
    QTest::keyClick(box_, Qt::Key_Escape);
    QCOMPARE(ended.count(), 1);
}

void LocaleBox::warningMark_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tip");  // empty: no mark
    // clang-format off
    QTest::newRow("default") << "de_DE" << "";
    QTest::newRow("Facebook's Arabic") << "ar_AR" << "";
    QTest::newRow("(None)") << "(None)" << "";
    QTest::newRow("short code") << "de" << "";
    QTest::newRow("wrong case") << "de_de"
        << "\"de_de\" is not a Facebook locale (did you mean \"de_DE\"?). The file is named with it all the same.";
    QTest::newRow("Arabic of the Emirates") << "ar_AE"
        << "\"ar_AE\" is not a Facebook locale (did you mean \"ar_AR\"?). The file is named with it all the same.";
    QTest::newRow("nothing near") << "xx_XX"
        << "\"xx_XX\" is not a Facebook locale. The file is named with it all the same.";
    // clang-format on
}

void LocaleBox::warningMark() {
    QFETCH(QString, code);
    QFETCH(QString, tip);
    const QString status = Child<QLabel>(*fixture_.window, "lblStatus")->text();
    const QString info = Child<QLabel>(*fixture_.window, "lblInfo")->text();
    Type(code);
    QCOMPARE(box_->currentText(), code);
    QCOMPARE(Mark()->isVisible(), !tip.isEmpty());
    QCOMPARE(MarkOnScreen(), !tip.isEmpty());
    if (!tip.isEmpty()) QCOMPARE(Mark()->toolTip(), tip);
    // The mark goes with the code.
    box_->setCurrentIndex(box_->findText(QStringLiteral("en_US")));
    QVERIFY(!Mark()->isVisible());
    QVERIFY(!MarkOnScreen());
    // Set by the program as by typing.
    box_->setEditText(code);
    QCOMPARE(Mark()->isVisible(), !tip.isEmpty());
    QCOMPARE(Child<QLabel>(*fixture_.window, "lblStatus")->text(), status);
    QCOMPARE(Child<QLabel>(*fixture_.window, "lblInfo")->text(), info);
}

}  // namespace ondrel::test

QTEST_MAIN(ondrel::test::LocaleBox)
#include "LocaleBoxTest.moc"
