#include "frmMain.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include "AboutBox.h"
#include "Artwork.h"
#include "DialogKeys.h"
#include "FileDropRules.h"
#include "FocusablePicture.h"
#include "FormLayout.h"
#include "HeldInput.h"
#include "LangCodeWarning.h"
#include "LanguageCode.h"
#include "LocaleCompleter.h"
#include "NameEliding.h"
#include "NoMaximisedState.h"
#include "ProgramIdentity.h"
#include "SetAlwaysOnTop.h"
#include "StatusAnnouncer.h"
#include "WindowAccessible.h"

namespace ondrel {
namespace {

constexpr int RevertIntervalMs = 10000;
// A window manager activates a new window within a few frames of its
// showing. Where none does (focus-stealing prevention, no window manager),
// the idle text is said after this: no other window then loses its place to
// ours, and nothing cuts the text short.
constexpr int ActivationWaitMs = 1000;

const char* const LangCodeToolTip =
    "Select or enter the language code you want to be added to the filename in order to comply "
    "Facebook's standards for .srt files. If you select \"(None)\", the input file will ALWAYS be "
    "overwritten immediately without changing the filename.";
const char* const AlwaysOnTopToolTip = "Check this box to make Ondrel's window stay always on top.";
// Where the window cannot be kept on top, the box is cleared and disabled
// and its tip says why: a ticked box that did nothing would mislead.
const char* const NoOnTopHere = " This desktop (Wayland) does not let a program keep its window on top.";

const char* const LangCodeEntries[] = {"de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ar_AR", "(None)"};

const QColor LegendGrey(128, 128, 128);

// Rich text, so that Qt wraps a long tip at a readable width; the text
// itself stays plain. Qt would hand the tip, markup and all, to assistive
// technology as the description: it gets the plain text instead.
void SetToolTip(QWidget* widget, const QString& plain) {
    widget->setToolTip(plain.isEmpty()
                           ? QString()
                           : QStringLiteral("<qt>") + plain.toHtmlEscaped() + QStringLiteral("</qt>"));
    widget->setAccessibleDescription(plain);
}

// A label that cuts its text (a long file name) offers the whole of it as
// its tool tip.
void OfferCutText(QLabel* label) {
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap | label->alignment(), label->text());
    const bool cut = needed.width() > label->width() || needed.height() > label->height();
    SetToolTip(label, cut ? label->text() : QString());
}

// The window is a frame to assistive technology, as a main window is, not an
// unnamed filler.
QAccessibleInterface* WindowAsFrame(const QString& className, QObject* object) {
    if (className == QLatin1String(frmMain::staticMetaObject.className()) && object->isWidgetType())
        return new WindowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Assistive technology hears of a new text: the label's name is its text.
// (Its description, the tool tip's text, tells of its change itself.)
void AnnounceTextChange(QLabel* label) {
    QAccessibleEvent nameChanged(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
}

QFont FormFont() {
    // Not installed on Linux. The texts were fitted to its narrow letters:
    // prefer a face with Arial's widths (Liberation Sans is installed with
    // the program for lblStatus) over the desktop's sans-serif, which
    // fontconfig would put in and which is often much wider.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                    QStringLiteral("Arimo")});
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

QFont StatusFont() {
    // Liberation Sans stands in, with Arial's metrics.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(15.75);
    return font;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Texts stay as they are (a file named "<b>x</b>.srt" shows just so), wrap
// at word boundaries and are cut off below the label.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment horizontal) {
    auto* label = Named(new QLabel(parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setText(text);
    return label;
}

// Draws its picture unscaled at its top-left corner.
QLabel* NewPictureBox(QWidget* parent, const char* name, const QPixmap& picture) {
    auto* box = Named(new QLabel(parent), name);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setPixmap(picture);
    return box;
}

void Grey(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, LegendGrey);
    label->setPalette(palette);
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : frmMain(parent, PlatformKeepsWindowsOnTop(QGuiApplication::platformName())) {}

frmMain::frmMain(QWidget* parent, bool onTopPossible) : QWidget(parent, Qt::Window) {
    static const bool factoryInstalled = (QAccessible::installFactory(WindowAsFrame), true);
    (void)factoryInstalled;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(ProductName));
    setWindowIcon(WindowIcon());
    setFixedSize(ClientSize());
    setFont(FormFont());
    // Tool tips are windows of their own and would take the desktop's font:
    // they speak in the window's.
    QToolTip::setFont(FormFont());

    tmrRevertForm = Named(new QTimer(this), "tmrRevertForm");
    tmrRevertForm->setInterval(RevertIntervalMs);
    tmrRevertForm->setSingleShot(true);
    activationWait_ = Named(new QTimer(this), "activationWait");
    activationWait_->setInterval(ActivationWaitMs);
    activationWait_->setSingleShot(true);

    chkAlwaysOnTop =
        Named(new QCheckBox(QStringLiteral("Make window stay always on &top"), this), "chkAlwaysOnTop");
    chkAlwaysOnTop->setChecked(onTopPossible);
    chkAlwaysOnTop->setEnabled(onTopPossible);
    chkAlwaysOnTop->setToolTip(QString::fromUtf8(AlwaysOnTopToolTip) +
                               (onTopPossible ? QString() : QString::fromUtf8(NoOnTopHere)));

    cboLangCode = Named(new QComboBox(this), "cboLangCode");
    cboLangCode->setEditable(true);
    // Typed text stays as typed: Facebook's locales are offered, never
    // filled in, and Enter adds no entry.
    new LocaleCompleter(cboLangCode);
    cboLangCode->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : LangCodeEntries) cboLangCode->addItem(QString::fromUtf8(entry));
    cboLangCode->setEditText(QString::fromStdU16String(std::u16string(DefaultLangCode)));
    SetToolTip(cboLangCode, QString::fromUtf8(LangCodeToolTip));
    // A file dragged over the text field would be pasted as text and
    // reported to the source as dropped; like the rest of the box, the field
    // leaves drops to the window.
    cboLangCode->setAcceptDrops(false);
    cboLangCode->lineEdit()->setAcceptDrops(false);
    new LangCodeWarning(cboLangCode);

    picStatus = Named(new FocusablePicture(this), "picStatus");
    picStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picStatus->setFocusPolicy(Qt::StrongFocus);

    cmdAbout = Named(new QPushButton(QStringLiteral("&About..."), this), "cmdAbout");
    cmdExit = Named(new QPushButton(QStringLiteral("&Exit"), this), "cmdExit");
    // Only the window decides what Enter clicks.
    cmdAbout->setAutoDefault(false);
    cmdExit->setAutoDefault(false);

    // Reaches past the window's left, right and bottom edges: only its top
    // line shows, a separator across the window.
    fraSep = Named(new QFrame(this), "fraSep");
    fraSep->setFrameStyle(QFrame::Box | QFrame::Sunken);
    imgLogo = NewPictureBox(fraSep, "imgLogo", QPixmap());
    lblC = NewLabel(fraSep, "lblC", QString::fromUtf8(CopyrightLine), Qt::AlignLeft);
    Grey(lblC);
    lblVersion = NewLabel(fraSep, "lblVersion", QStringLiteral("Version: 0.0.0.0"), Qt::AlignLeft);
    Grey(lblVersion);
    shpBack = Named(new QWidget(fraSep), "shpBack");
    QPalette white = shpBack->palette();
    white.setColor(QPalette::Window, Qt::white);
    shpBack->setPalette(white);
    shpBack->setAutoFillBackground(true);

    lblLangCode = NewLabel(this, "lblLangCode", QStringLiteral("Add language code:"), Qt::AlignLeft);
    SetToolTip(lblLangCode, QString::fromUtf8(LangCodeToolTip));
    lblLangCode->setBuddy(cboLangCode);
    lblInfo =
        NewLabel(this, "lblInfo", QString::fromStdU16String(std::u16string(IdleInfoText)), Qt::AlignHCenter);
    lblInfoHeader =
        NewLabel(this, "lblInfoHeader", QStringLiteral("Actions taken on last file:"), Qt::AlignHCenter);
    QFont bold = FormFont();
    bold.setBold(true);
    lblInfoHeader->setFont(bold);
    lblStatus = NewLabel(this, "lblStatus", QString::fromStdU16String(std::u16string(IdleStatusText)),
                         Qt::AlignHCenter);
    lblStatus->setFont(StatusFont());
    statusName_ = new NameEliding(lblStatus);
    ntfStatus = Named(new StatusAnnouncer(this), "ntfStatus");

    // A name in the table that no control has leaves a control unplaced: a
    // slip in the program, so it stops at once, in any build, rather than
    // show a broken window.
    if (const QStringList unknown = ApplyFormLayout(*this); !unknown.isEmpty())
        qFatal("frmMain: the layout table names no element %s",
               qPrintable(unknown.join(QStringLiteral(", "))));
    NameForAssistiveTechnology();
    UsePicturesFor(devicePixelRatioF());

    setTabOrder(cmdAbout, cmdExit);
    setTabOrder(cmdExit, cboLangCode);
    setTabOrder(cboLangCode, chkAlwaysOnTop);
    setTabOrder(chkAlwaysOnTop, picStatus);
    cmdAbout->setFocus();

    auto* dropRules = new FileDropRules(this);
    for (QWidget* target :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(picStatus), static_cast<QWidget*>(lblStatus),
          static_cast<QWidget*>(lblInfo), static_cast<QWidget*>(lblInfoHeader),
          static_cast<QWidget*>(cmdAbout), static_cast<QWidget*>(cmdExit)})
        dropRules->Watch(target);
    connect(dropRules, &FileDropRules::filesDropped, this, &frmMain::ProcessDroppedFiles);

    const auto* keys = new DialogKeys(this, cmdExit, cmdExit);
    heldInput_ = new HeldInput(this, cmdExit, keys);
    connect(cmdAbout, &QPushButton::clicked, this, [this] { ShowAboutBox(this); });
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::endRequested);
    connect(cboLangCode, &QComboBox::editTextChanged, this, &frmMain::cboLangCode_Change);
    connect(chkAlwaysOnTop, &QCheckBox::toggled, this, &frmMain::chkAlwaysOnTop_Click);
    connect(tmrRevertForm, &QTimer::timeout, this, &frmMain::tmrRevertForm_Timer);
    connect(activationWait_, &QTimer::timeout, this, &frmMain::AnnounceIdleOnce);
}

void frmMain::NameForAssistiveTechnology() {
    setAccessibleName(QString::fromUtf8(ProductName));
    cboLangCode->setAccessibleName(QStringLiteral("Language code"));
    cboLangCode->lineEdit()->setAccessibleName(QStringLiteral("Language code"));
    chkAlwaysOnTop->setAccessibleName(QStringLiteral("Make window stay always on top"));
    cmdAbout->setAccessibleName(QStringLiteral("About"));
    cmdExit->setAccessibleName(QStringLiteral("Exit"));
    // The status picture and its text are one object: a screen reader hears
    // the status, and the report, where a sighted user reads them, once.
    picStatus->setAccessibleName(lblStatus->text());
    picStatus->setAccessibleDescription(lblInfo->text());
    LeaveOutOfAccessibleTree(lblStatus);
    imgLogo->setAccessibleName(QString::fromUtf8(ProductName) + QStringLiteral(" logo"));
    fraSep->setAccessibleName(QStringLiteral("About the program"));
    shpBack->setAccessibleName(QStringLiteral("Background"));
}

// The drawing for the screen's pixels: sharp at any scale, in the same
// place and size of the layout.
void frmMain::UsePicturesFor(qreal devicePixelRatio) {
    if (devicePixelRatio == picturesRatio_) return;
    picturesRatio_ = devicePixelRatio;
    for (StatusSymbol symbol :
         {StatusSymbol::Idle, StatusSymbol::Busy, StatusSymbol::Success, StatusSymbol::Error})
        symbolPictures_[std::size_t(symbol)] = StatusPicture(symbol, devicePixelRatio);
    imgLogo->setPixmap(LogoPicture(devicePixelRatio));
    if (!picStatus->pixmap().isNull()) picStatus->setPixmap(symbolPictures_[std::size_t(symbolShown_)]);
}

void frmMain::Load() {
    lblVersion->setText(QString::fromStdString(VersionLabelText()));
    setWindowTitle(QString::fromStdString(WindowTitleText()));
    ShowSymbol(StatusSymbol::Idle);
    chkAlwaysOnTop_Click();
}

void frmMain::SetStatusText(const std::u16string& text) {
    statusName_->SetName(0, 0);
    lblStatus->setText(QString::fromStdU16String(text));
    OfferCutText(lblStatus);
    // Whole, as the label holds it, however it is cut for the eye.
    picStatus->setAccessibleName(lblStatus->text());
}

void frmMain::SetStatusTextNaming(const std::u16string& before, const std::u16string& name,
                                  const std::u16string& after) {
    SetStatusText(before + name + after);
    statusName_->SetName(static_cast<qsizetype>(before.size()), static_cast<qsizetype>(name.size()));
}

void frmMain::ShowSymbol(StatusSymbol symbol) {
    symbolShown_ = symbol;
    picStatus->setPixmap(symbolPictures_[std::size_t(symbol)]);
}

std::u16string frmMain::InfoText() const {
    return lblInfo->text().toStdU16String();
}

void frmMain::SetInfoText(const std::u16string& text) {
    lblInfo->setText(QString::fromStdU16String(text));
    OfferCutText(lblInfo);
    AnnounceTextChange(lblInfo);
    picStatus->setAccessibleDescription(lblInfo->text());
    reportSet_ = true;
}

std::u16string frmMain::LangCode() const {
    return cboLangCode->currentText().toStdU16String();
}

// Paints now: between the pauses, processing holds the event loop.
void frmMain::Repaint() {
    repaint();
}

void frmMain::StopRevertTimer() {
    tmrRevertForm->stop();
}

void frmMain::StartRevertTimer() {
    tmrRevertForm->start();
}

// The window keeps painting and answering the window manager through the
// pause, so the desktop never takes it for hung; the user's clicks and keys
// wait until the drop is done (HeldInput), as they would behind a blocking
// pause, but a close request or Escape ends the program at once.
void frmMain::Pause(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    new NoMaximisedState(this);
    activationWait_->start();
}

// A sighted user reads at once what the window is for; a screen reader
// would say no more than the window's name and the focused button. Said
// once the window is active: Orca stops all speech when the window that
// was active before (a launcher, a terminal) loses its place to ours.
void frmMain::AnnounceIdleOnce() {
    if (idleAnnounced_) return;
    idleAnnounced_ = true;
    ntfStatus->Announce(lblStatus->text(), lblInfo->text());
}

bool frmMain::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
            // After Qt has told assistive technology of the new active window.
            if (!idleAnnounced_) QTimer::singleShot(0, this, &frmMain::AnnounceIdleOnce);
            break;
        // Shown on a screen other than the one it was made for, or moved.
        case QEvent::Show:
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            UsePicturesFor(devicePixelRatioF());
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit endRequested();
}

// The drop is taken at once, so the source hears that it is finished; the
// files follow from the event loop. A drop that comes while they are being
// handled joins the end of the list.
void frmMain::ProcessDroppedFiles(const QList<QByteArray>& paths) {
    // Files come before the idle text was said: it is no longer what shows.
    idleAnnounced_ = true;
    const bool idle = !IsHandlingDrops();
    pending_.append(paths);
    if (idle) QTimer::singleShot(0, this, &frmMain::ProcessPendingFiles);
}

void frmMain::ProcessPendingFiles() {
    handling_ = true;
    heldInput_->Hold();
    while (!pending_.isEmpty()) {
        reportSet_ = false;
        ProcessFile(*this, outcome_, pending_.takeFirst().toStdString());
        // What the status says once a file is done is its outcome; the
        // report follows it in the same announcement, where it is this
        // file's: a file that is not a subtitle leaves the last one's report.
        ntfStatus->Announce(lblStatus->text(), reportSet_ ? lblInfo->text() : QString());
    }
    handling_ = false;
    heldInput_->Release();
    emit dropsHandled();
}

void frmMain::cboLangCode_Change(const QString& text) {
    const std::u16string typed = text.toStdU16String();
    const std::u16string kept = ApplyLangCodeRule(typed);
    // Setting the text comes back here once, and passes.
    if (kept != typed) cboLangCode->setEditText(QString::fromStdU16String(kept));
}

void frmMain::chkAlwaysOnTop_Click() {
    SetAlwaysOnTop(this, chkAlwaysOnTop->isChecked());
}

void frmMain::tmrRevertForm_Timer() {
    tmrRevertForm->stop();
    ShowSymbol(StatusSymbol::Idle);
    SetStatusText(std::u16string(IdleStatusText));
}

}  // namespace ondrel
