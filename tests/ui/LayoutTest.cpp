// The window as built: places and sizes in logical pixels, stacking, frame,
// fonts, texts, tool tips and how labels show their text.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <cstdlib>

#include "FormLayout.h"
#include "NameEliding.h"
#include "WindowFixture.h"

namespace ondrel::test {

class Layout final : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture_.Open(); }
    void cleanup() { fixture_.Close(); }

    void elementPlaces_data();
    void elementPlaces();
    void stackingWhereElementsOverlap();
    void fixedClientAreaWithoutMaximise();
    void separatorAndWhiteBand();
    void edgesWhereBoxLogoAndBandMeet();
    void fonts();
    void textsAtLoad();
    void toolTipsAndAccessKeys();
    void labelsShowPlainTextAndWrap();
    void onlyTheControlsTakeFocus();
    void nothingClipped();
    void cutTextOffersAToolTip();
    void longNamesAreShortenedInTheMiddle_data();
    void longNamesAreShortenedInTheMiddle();
    void descriptionsArePlainText_data();
    void descriptionsArePlainText();
    void namedForAssistiveTechnology();
    void statusPictureShowsFocus();
    void layoutReportsUnknownNames_data();
    void layoutReportsUnknownNames();

private:
    QWidget* Element(const char* name) const { return Child<QWidget>(*fixture_.window, name); }
    WindowFixture fixture_;
};

void Layout::elementPlaces_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    const QString window = QStringLiteral("frmMain");
    const QString frame = QStringLiteral("fraSep");
    // Twips of the layout table divided by 15, rounded.
    // clang-format off
    QTest::newRow("chkAlwaysOnTop") << window << QRect(233, 240, 201, 13);
    QTest::newRow("cboLangCode") << window << QRect(120, 236, 97, 21);
    QTest::newRow("picStatus") << window << QRect(213, 24, 33, 33);
    QTest::newRow("cmdAbout") << window << QRect(232, 208, 105, 25);
    QTest::newRow("cmdExit") << window << QRect(344, 208, 105, 25);
    QTest::newRow("fraSep") << window << QRect(-40, 257, 505, 80);
    QTest::newRow("imgLogo") << frame << QRect(384, 6, 114, 56);
    QTest::newRow("lblC") << frame << QRect(52, 20, 273, 17);
    QTest::newRow("lblVersion") << frame << QRect(52, 36, 153, 41);
    QTest::newRow("shpBack") << frame << QRect(40, 6, 473, 66);
    QTest::newRow("lblLangCode") << window << QRect(13, 240, 105, 17);
    QTest::newRow("lblInfo") << window << QRect(16, 163, 425, 41);
    QTest::newRow("lblInfoHeader") << window << QRect(16, 147, 425, 17);
    QTest::newRow("lblStatus") << window << QRect(16, 64, 425, 73);
    // clang-format on
}

void Layout::elementPlaces() {
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QWidget* element = Element(QTest::currentDataTag());
    QVERIFY(element);
    QCOMPARE(element->parentWidget()->objectName(), parent);
    // A control the style draws taller keeps its row's middle, left and width.
    const QRect shown = element->geometry();
    QCOMPARE(shown.left(), place.left());
    QCOMPARE(shown.width(), place.width());
    if (qobject_cast<QLabel*>(element) || shown.height() == place.height()) {
        QCOMPARE(shown, place);
    } else {
        QCOMPARE(shown.height(), element->sizeHint().height());
        QVERIFY2(std::abs(shown.center().y() - place.center().y()) <= 1, qPrintable(QTest::currentDataTag()));
    }
}

// Nothing that the style draws is cut: every control gets at least the size
// its style asks for, and every label of a fixed text its whole height.
void Layout::nothingClipped() {
    frmMain& w = *fixture_.window;
    for (QWidget* element : w.findChildren<QWidget*>()) {
        const QString name = element->objectName();
        if (name.isEmpty() || element->isHidden() || element == Child<QLabel>(w, "lblStatus") ||
            element == Child<QLabel>(w, "lblInfo"))
            continue;
        if (auto* label = qobject_cast<QLabel*>(element)) {
            if (!label->pixmap().isNull() || label->text().isEmpty()) continue;
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
        } else if (element->sizeHint().isValid()) {
            QVERIFY2(element->height() >= element->sizeHint().height(), qPrintable(name));
            QVERIFY2(element->width() >= element->sizeHint().width(), qPrintable(name));
        }
    }
}

void Layout::stackingWhereElementsOverlap() {
    // Pairs that overlap; the first lies above the second.
    const std::pair<const char*, const char*> pairs[] = {{"imgLogo", "shpBack"},
                                                         {"lblC", "shpBack"},
                                                         {"lblVersion", "shpBack"},
                                                         {"lblC", "lblVersion"},
                                                         {"lblInfo", "lblInfoHeader"}};
    for (const auto& [upper, lower] : pairs) {
        QWidget* a = Element(upper);
        QWidget* b = Element(lower);
        QVERIFY(a->geometry().intersects(b->geometry()));
        const QObjectList siblings = a->parentWidget()->children();
        // Qt paints later children above earlier ones.
        QVERIFY2(siblings.indexOf(a) > siblings.indexOf(b), upper);
    }
}

void Layout::fixedClientAreaWithoutMaximise() {
    frmMain& w = *fixture_.window;
    QCOMPARE(w.size(), QSize(458, 319));
    QCOMPARE(w.minimumSize(), QSize(458, 319));
    QCOMPARE(w.maximumSize(), QSize(458, 319));
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!w.windowIcon().isNull());
    // The logo ends at the client area's right and bottom edges.
    const QLabel* logo = Child<QLabel>(w, "imgLogo");
    QCOMPARE(logo->mapTo(&w, logo->rect().bottomRight()), QPoint(457, 318));
}

void Layout::separatorAndWhiteBand() {
    frmMain& w = *fixture_.window;
    const QFrame* separator = Child<QFrame>(w, "fraSep");
    QCOMPARE(separator->frameShape(), QFrame::Box);
    QVERIFY(separator->lineWidth() > 0);
    // Only its top edge lies inside the window.
    const QRect frameInWindow(separator->mapTo(&w, QPoint(0, 0)), separator->size());
    QVERIFY(frameInWindow.left() < 0 && frameInWindow.right() > 457 && frameInWindow.bottom() > 318);
    const QWidget* band = Child<QWidget>(w, "shpBack");
    QVERIFY(band->autoFillBackground());
    QCOMPARE(band->palette().color(QPalette::Window), QColor(Qt::white));
    for (QLabel* grey : {Child<QLabel>(w, "lblC"), Child<QLabel>(w, "lblVersion")})
        QCOMPARE(grey->palette().color(QPalette::WindowText), QColor(128, 128, 128));

    // As painted: white band from client row 263 to the bottom, across the window.
    const QImage painted = w.grab().toImage().scaled(w.size());
    for (const QPoint p : {QPoint(2, 264), QPoint(200, 318), QPoint(455, 300)})
        QCOMPARE(QColor(painted.pixel(p)), QColor(Qt::white));
    QVERIFY(QColor(painted.pixel(200, 257)) != QColor(painted.pixel(200, 250)));
}

// Where the language box meets the separator, and the logo the white band,
// in the pixels of the screen (run again at 2x): the box's bottom edge is
// drawn whole above the separator's line, not over it, and the logo's white
// ground begins on the band's first row.
void Layout::edgesWhereBoxLogoAndBandMeet() {
    frmMain& w = *fixture_.window;
    const QImage painted = w.grab().toImage();
    const qreal ratio = painted.devicePixelRatio();
    QCOMPARE(painted.size(), (QSizeF(w.size()) * ratio).toSize());
    auto pixel = [&](int x, int y) { return QColor(painted.pixel(x, y)); };
    auto device = [&](qreal logical) { return int(std::lround(logical * ratio)); };
    // The first device row, from `top` down, at which column `x` turns from
    // its colour at `top` (or to `colour`).
    auto firstRowOf = [&](int x, int top, const QColor& colour) {
        for (int y = top; y < painted.height(); ++y)
            if (colour.isValid() ? pixel(x, y) == colour : pixel(x, y) != pixel(x, top)) return y;
        return -1;
    };

    const QRect box = Element("cboLangCode")->geometry();
    // Left of the box nothing lies on the line.
    const int lineTop = firstRowOf(device(4), device(box.center().y()), QColor());
    QVERIFY(lineTop > 0);
    const int boxBottom = device(box.top() + box.height()) - 1;
    QVERIFY2(boxBottom < lineTop,
             qPrintable(QStringLiteral("box ends at %1, line at %2").arg(boxBottom).arg(lineTop)));
    // The bottom edge in the colour of the box's left edge, corner to corner;
    // the line goes on beneath it.
    const QColor edge = pixel(device(box.left()), device(box.center().y()));
    const QColor line = pixel(device(4), lineTop);
    QVERIFY(edge != pixel(device(box.left()) + device(3), device(box.center().y())));
    for (int x = device(box.left() + 4); x < device(box.left() + box.width() - 4); ++x) {
        QCOMPARE(pixel(x, boxBottom), edge);
        QCOMPARE(pixel(x, lineTop), line);
    }

    const QWidget* logo = Element("imgLogo");
    const QPoint logoAt = logo->mapTo(&w, QPoint(0, 0));
    const int below = lineTop + device(2);
    const int bandTop = firstRowOf(device(logoAt.x() - 20), below, QColor(Qt::white));
    const int logoTop = firstRowOf(device(logoAt.x() + 1), below, QColor(Qt::white));
    QCOMPARE(logoTop, device(logoAt.y()));
    QCOMPARE(bandTop, logoTop);
}

void Layout::fonts() {
    frmMain& w = *fixture_.window;
    QCOMPARE(w.font().family(), QStringLiteral("MS Sans Serif"));
    // What is drawn: faces with Arial's widths, from fonts-liberation.
    QCOMPARE(QFontInfo(w.font()).family(), QStringLiteral("Liberation Sans"));
    const QFont status = Child<QLabel>(w, "lblStatus")->font();
    QCOMPARE(QFontInfo(status).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(w.font().pointSizeF(), 8.25);
    QVERIFY(!w.font().bold());
    QCOMPARE(status.family(), QStringLiteral("Arial"));
    QCOMPARE(status.pointSizeF(), 15.75);
    QVERIFY(!status.bold());
    const QFont header = Child<QLabel>(w, "lblInfoHeader")->font();
    QVERIFY(header.bold());
    QCOMPARE(header.pointSizeF(), 8.25);
    for (QWidget* plain : {static_cast<QWidget*>(Child<QLabel>(w, "lblInfo")),
                           static_cast<QWidget*>(Child<QPushButton>(w, "cmdExit")),
                           static_cast<QWidget*>(Child<QComboBox>(w, "cboLangCode")),
                           static_cast<QWidget*>(Child<QLabel>(w, "lblC"))}) {
        QCOMPARE(plain->font().pointSizeF(), 8.25);
        QVERIFY(!plain->font().bold());
    }
}

void Layout::textsAtLoad() {
    frmMain& w = *fixture_.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Ondrel 1.0.0.20"));
    QCOMPARE(Child<QLabel>(w, "lblVersion")->text(), QStringLiteral("Version: 1.0.0.20"));
    QCOMPARE(Child<QLabel>(w, "lblC")->text(), QStringLiteral("Copyright \u00A9 2026 The Ondrel developers"));
    QCOMPARE(Child<QLabel>(w, "lblStatus")->text(), QStringLiteral("Drag subtitle files here..."));
    QCOMPARE(Child<QLabel>(w, "lblInfo")->text(), QStringLiteral("(No file loaded)"));
    QCOMPARE(Child<QLabel>(w, "lblInfoHeader")->text(), QStringLiteral("Actions taken on last file:"));
    QCOMPARE(Child<QLabel>(w, "lblLangCode")->text(), QStringLiteral("Add language code:"));
    QCOMPARE(Child<QComboBox>(w, "cboLangCode")->currentText(), QStringLiteral("de_DE"));
    QVERIFY(Child<QCheckBox>(w, "chkAlwaysOnTop")->isChecked());
    QCOMPARE(SymbolShown(w), QStringLiteral("idle"));
    QVERIFY(Child<QLabel>(w, "picStatus")->isVisible());
    QCOMPARE(Child<QLabel>(w, "imgLogo")->pixmap().size(), QSize(114, 56));

    frmMain unloaded;
    QCOMPARE(unloaded.windowTitle(), QStringLiteral("Ondrel"));
    QCOMPARE(Child<QLabel>(unloaded, "lblVersion")->text(), QStringLiteral("Version: 0.0.0.0"));
    QCOMPARE(SymbolShown(unloaded), QStringLiteral("none"));
}

void Layout::toolTipsAndAccessKeys() {
    frmMain& w = *fixture_.window;
    const QString t = QStringLiteral(
        "Select or enter the language code you want to be added to the filename in order to comply "
        "Facebook's "
        "standards for .srt files. If you select \"(None)\", the input file will ALWAYS be overwritten "
        "immediately without changing the filename.");
    // Rich text only so that Qt wraps it; it reads as the plain text.
    for (QWidget* element : {static_cast<QWidget*>(Child<QComboBox>(w, "cboLangCode")),
                             static_cast<QWidget*>(Child<QLabel>(w, "lblLangCode"))}) {
        QVERIFY(Qt::mightBeRichText(element->toolTip()));
        QCOMPARE(QTextDocumentFragment::fromHtml(element->toolTip()).toPlainText(), t);
    }
    QToolTip::showText(w.mapToGlobal(QPoint(10, 10)), Child<QComboBox>(w, "cboLangCode")->toolTip(), &w);
    QWidget* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
    QVERIFY(tip);
    QVERIFY2(tip->width() <= 600, qPrintable(QString::number(tip->width())));
    // In the window's face, not the desktop's.
    QCOMPARE(QFontInfo(tip->font()).family(), QFontInfo(w.font()).family());
    QCOMPARE(tip->font().pointSizeF(), w.font().pointSizeF());
    QToolTip::hideText();
    QCOMPARE(Child<QCheckBox>(w, "chkAlwaysOnTop")->toolTip(),
             QStringLiteral("Check this box to make Ondrel's window stay always on top."));
    QCOMPARE(Child<QPushButton>(w, "cmdAbout")->text(), QStringLiteral("&About..."));
    QCOMPARE(Child<QPushButton>(w, "cmdExit")->text(), QStringLiteral("&Exit"));
    QCOMPARE(Child<QCheckBox>(w, "chkAlwaysOnTop")->text(),
             QStringLiteral("Make window stay always on &top"));
}

void Layout::labelsShowPlainTextAndWrap() {
    frmMain& w = *fixture_.window;
    for (const char* name : {"lblStatus", "lblInfo", "lblInfoHeader", "lblC", "lblVersion", "lblLangCode"}) {
        const QLabel* label = Child<QLabel>(w, name);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->wordWrap());
        QVERIFY(label->alignment() & Qt::AlignTop);
    }
    for (const char* centred : {"lblStatus", "lblInfo", "lblInfoHeader"})
        QCOMPARE(Child<QLabel>(w, centred)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // A name that looks like markup shows as typed, and a long text keeps the
    // label's size.
    const QString markup = QStringLiteral("File <b>x</b> & a&b.de_DE.srt is now ready for upload.");
    QLabel* status = Child<QLabel>(w, "lblStatus");
    w.SetStatusText(markup.toStdU16String());
    QCOMPARE(status->text(), markup);
    const QImage plain = status->grab().toImage();
    status->setTextFormat(Qt::RichText);
    QVERIFY(status->grab().toImage() != plain);
    status->setTextFormat(Qt::PlainText);
    QString words;
    for (int i = 0; i < 60; ++i) words += QStringLiteral("word%1 ").arg(i);
    w.SetInfoText(words.toStdU16String());
    const QLabel* info = Child<QLabel>(w, "lblInfo");
    QCOMPARE(info->size(), QSize(425, 41));
    QVERIFY(info->heightForWidth(425) > 41);
}

void Layout::onlyTheControlsTakeFocus() {
    frmMain& w = *fixture_.window;
    for (const char* never : {"lblStatus", "lblInfo", "lblInfoHeader", "lblC", "lblVersion", "lblLangCode",
                              "fraSep", "imgLogo", "shpBack"})
        QCOMPARE(Child<QWidget>(w, never)->focusPolicy(), Qt::NoFocus);
}

// A status too long for its label offers the whole text as a tool tip,
// and a short one none.
void Layout::cutTextOffersAToolTip() {
    frmMain& w = *fixture_.window;
    // Twice what the label holds in any font of Arial's widths: a text that
    // only just fails to fit fits in another Qt's line spacing.
    const std::u16string longStatus =
        u"File The Director's Cut of a Very Long Film Title (2024), Part One of Three, Restored and "
        u"Remastered from the Original Negative.de_DE.srt is now ready for upload.";
    w.SetStatusText(longStatus);
    QCOMPARE(QTextDocumentFragment::fromHtml(Child<QLabel>(w, "lblStatus")->toolTip()).toPlainText(),
             QString::fromStdU16String(longStatus));
    w.SetStatusText(u"Drag subtitle files here...");
    QCOMPARE(Child<QLabel>(w, "lblStatus")->toolTip(), QString());
    w.SetInfoText(std::u16string(200, u'x'));  // one word wider than the label
    QVERIFY(!Child<QLabel>(w, "lblInfo")->toolTip().isEmpty());
}

void Layout::longNamesAreShortenedInTheMiddle_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("shortened");
    const QString ready = QStringLiteral(" is now ready for upload.");
    // Each far longer than the label holds in any Qt's line spacing.
    const QString spaced = QStringLiteral(
        "The Director's Cut of a Very Long Film Title (2024), Part One of Three, Restored and Remastered "
        "from the Original Camera Negative.de_DE.srt");
    const QString dotted = QStringLiteral(
        "The.Directors.Cut.of.a.Very.Long.Film.Title.2024.Part.One.of.Three.Restored.and.Remastered.from.the."
        "Original.Camera.Negative.1080p.WEB-DL.de_DE.srt");
    // clang-format off
    QTest::newRow("fits") << "File " << "Film.de_DE.srt" << ready << false;
    QTest::newRow("with spaces") << "File " << spaced << ready << true;
    QTest::newRow("without spaces") << "File " << dotted << ready << true;
    QTest::newRow("without spaces, not written") << "Couldn't write output file " << dotted << "." << true;
    QTest::newRow("without spaces, not read") << "Couldn't read input file " << dotted.chopped(10) << "." << true;
    QTest::newRow("beyond the BMP") << "File " << QString(150, QChar(0xD83C)).replace(QChar(0xD83C), QStringLiteral("\U0001F3AC")) + QStringLiteral(".de_DE.srt") << ready << true;
    // clang-format on
}

// Where the status does not fit, the name is cut in its middle, so that
// the sentence and the name's end stay readable; the label's text, which
// a screen reader reads, stays whole.
void Layout::longNamesAreShortenedInTheMiddle() {
    QFETCH(QString, before);
    QFETCH(QString, name);
    QFETCH(QString, after);
    QFETCH(bool, shortened);
    frmMain& w = *fixture_.window;
    auto* status = Child<QLabel>(w, "lblStatus");
    w.SetStatusTextNaming(before.toStdU16String(), name.toStdU16String(), after.toStdU16String());
    QCOMPARE(status->text(), before + name + after);
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name), before + name + after);
    QCOMPARE(QAccessible::queryAccessibleInterface(Child<QLabel>(w, "picStatus"))->text(QAccessible::Name),
             before + name + after);

    // As it is painted: with the file name shortened where the whole text
    // does not fit.
    const auto* painter = status->findChild<NameEliding*>();
    QVERIFY(painter);
    const QString shown = painter->Shown();
    const QRect needed =
        status->fontMetrics().boundingRect(QRect(0, 0, status->contentsRect().width(), 1 << 20),
                                           int(status->alignment()) | Qt::TextWordWrap, shown);
    QVERIFY2(needed.width() <= status->contentsRect().width() &&
                 needed.height() <= status->contentsRect().height(),
             qPrintable(shown));
    QCOMPARE(shown.contains(QChar(0x2026)), shortened);
    QVERIFY2(shown.startsWith(before + name.left(4)), qPrintable(shown));
    QVERIFY2(shown.endsWith(name.right(10) + after), qPrintable(shown));
    QVERIFY(shown.isValidUtf16());
    if (shortened) QVERIFY(status->toolTip().contains(name.toHtmlEscaped()));
    // A plain status has no name to shorten.
    w.SetStatusText(u"Drag subtitle files here...");
    QCOMPARE(painter->Shown(), QStringLiteral("Drag subtitle files here..."));
}

// Assistive technology reads a tool tip's text as the description, never
// the markup that makes Qt wrap it: no "<qt>", no "&quot;".
void Layout::descriptionsArePlainText_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("status");  // shown first, when not empty
    QTest::addColumn<QString>("info");    // shown first, when not empty
    QTest::addColumn<QString>("description");
    const QString langCodeTip = QStringLiteral(
        "Select or enter the language code you want to be added to the filename in order to comply "
        "Facebook's standards for .srt files. If you select \"(None)\", the input file will ALWAYS be "
        "overwritten immediately without changing the filename.");
    const QString cutStatus = QStringLiteral("File \"Tom & Jerry\" <b>") + QString(60, u'x') +
                              QStringLiteral("</b>.de_DE.srt is now ready for upload.");
    const QString cutInfo = QStringLiteral("Added \"de_DE\" & ") + QString(200, u'y');
    // clang-format off
    QTest::newRow("language label") << "lblLangCode" << "" << "" << langCodeTip;
    QTest::newRow("language box") << "cboLangCode" << "" << "" << langCodeTip;
    QTest::newRow("cut status") << "lblStatus" << cutStatus << "" << cutStatus;
    QTest::newRow("cut report") << "lblInfo" << "" << cutInfo << cutInfo;
    // clang-format on
}

void Layout::descriptionsArePlainText() {
    QFETCH(QString, element);
    QFETCH(QString, status);
    QFETCH(QString, info);
    QFETCH(QString, description);
    frmMain& w = *fixture_.window;
    if (!status.isEmpty()) w.SetStatusText(status.toStdU16String());
    if (!info.isEmpty()) w.SetInfoText(info.toStdU16String());
    QWidget* widget = Element(qPrintable(element));
    QVERIFY(!widget->toolTip().isEmpty());
    QCOMPARE(QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText(), description);
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description), description);
    // A text that fits again takes its tip and description away.
    if (!status.isEmpty() || !info.isEmpty()) {
        w.SetStatusText(u"Drag subtitle files here...");
        w.SetInfoText(u"(No file loaded)");
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description), QString());
    }
}

// Every control has a name that a screen reader can say; the status
// picture says the status and the report; the window is a frame; the
// language label names the box.
void Layout::namedForAssistiveTechnology() {
    frmMain& w = *fixture_.window;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Ondrel"));
    QComboBox* box = Child<QComboBox>(w, "cboLangCode");
    QLabel* boxLabel = Child<QLabel>(w, "lblLangCode");
    QLabel* picture = Child<QLabel>(w, "picStatus");
    QList<QWidget*> elements = {box->lineEdit()};
    for (const Place& place : FormPlaces) elements.append(w.findChild<QWidget*>(QLatin1String(place.name)));
    for (QWidget* element : elements) {
        QVERIFY(element);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(element);
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(element->objectName()));
    }
    // On Linux Qt names a combo box by its value and its label by relation:
    // the label it is "labelled by" says what the box is for.
    QCOMPARE(boxLabel->buddy(), box);
    bool labelled = false;
    for (const auto& [other, relation] :
         QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label))
        labelled = labelled || other->object() == boxLabel;
    QVERIFY(labelled);
    QCOMPARE(QAccessible::queryAccessibleInterface(box->lineEdit())->text(QAccessible::Name),
             QStringLiteral("Language code"));
    // The status picture and the status text are one object: named by the
    // status, described by the report, whatever the symbol. The text's label
    // is no second child of the window.
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(picture);
    QCOMPARE(status->role(), QAccessible::Graphic);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Drag subtitle files here..."));
    QCOMPARE(status->text(QAccessible::Description), QStringLiteral("(No file loaded)"));
    w.ShowSymbol(StatusSymbol::Busy);
    w.SetStatusText(u"Analyzing file...");
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Analyzing file..."));
    w.ShowSymbol(StatusSymbol::Success);
    w.SetStatusText(u"File Film.de_DE.srt is now ready for upload.");
    w.SetInfoText(ConvertedReport.toStdU16String());
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("File Film.de_DE.srt is now ready for upload."));
    QCOMPARE(status->text(QAccessible::Description), ConvertedReport);
    QAccessibleInterface* statusText = QAccessible::queryAccessibleInterface(Child<QLabel>(w, "lblStatus"));
    QCOMPARE(window->indexOfChild(statusText), -1);
    QStringList children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child);
        QCOMPARE(window->indexOfChild(child), i);
        children << child->object()->objectName();
    }
    QVERIFY(!children.contains(QStringLiteral("lblStatus")));
    for (const char* shown : {"picStatus", "lblInfo", "cmdAbout", "cmdExit", "cboLangCode", "fraSep"})
        QVERIFY2(children.contains(QLatin1String(shown)), shown);
    // Hit-testing over the text finds no object of its own.
    const QPoint overText = Child<QLabel>(w, "lblStatus")->mapToGlobal(QPoint(5, 5));
    QAccessibleInterface* hit = window->childAt(overText.x(), overText.y());
    QVERIFY(!hit || hit->object() != Child<QLabel>(w, "lblStatus"));
}

// The status picture takes the focus in the tab order, so it shows it.
void Layout::statusPictureShowsFocus() {
    frmMain& w = *fixture_.window;
    w.activateWindow();
    Child<QPushButton>(w, "cmdAbout")->setFocus();
    QCoreApplication::processEvents();
    const QImage unfocused = Child<QLabel>(w, "picStatus")->grab().toImage();
    // By the keyboard, as the style marks focus only then.
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(Child<QLabel>(w, "picStatus")->hasFocus());
    const QImage focused = Child<QLabel>(w, "picStatus")->grab().toImage();
    QVERIFY(focused != unfocused);
}

// A name in the table that no element has is returned (the window stops on
// it), and the elements that are found are placed all the same.
void Layout::layoutReportsUnknownNames_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("unknown");
    // clang-format off
    QTest::newRow("every name known") << QStringList{"outer", "inner"} << QStringList{};
    QTest::newRow("one unknown among known") << QStringList{"outer", "nowhere", "inner"} << QStringList{"nowhere"};
    QTest::newRow("letter case differs") << QStringList{"Outer", "inner"} << QStringList{"Outer"};
    QTest::newRow("all unknown, in table order") << QStringList{"b", "a"} << QStringList{"b", "a"};
    // clang-format on
}

void Layout::layoutReportsUnknownNames() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, unknown);
    QWidget form;
    auto* outer = new QWidget(&form);
    outer->setObjectName(QStringLiteral("outer"));
    auto* inner = new QWidget(outer);
    inner->setObjectName(QStringLiteral("inner"));

    QList<QByteArray> latin;
    for (const QString& name : names) latin.append(name.toLatin1());
    std::vector<Place> places;
    for (const QByteArray& name : latin) places.push_back({name.constData(), 15, 30, 150, 60});

    QCOMPARE(ApplyFormLayout(form, places), unknown);
    for (QWidget* element : {outer, inner}) {
        const bool listed = names.contains(element->objectName());
        QCOMPARE(element->geometry() == QRect(1, 2, 10, 4), listed);
    }
}

}  // namespace ondrel::test

QTEST_MAIN(ondrel::test::Layout)
#include "LayoutTest.moc"
