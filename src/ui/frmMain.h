#pragma once

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <chrono>

#include "ProcessFile.h"
#include "StatusDisplay.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace ondrel {
class HeldInput;
class NameEliding;
}  // namespace ondrel

namespace ondrel {

class StatusAnnouncer;

// The program's one window. Files dropped on it go to ProcessFile one after
// another, on this thread, and the window is the display that ProcessFile
// reports to.
class frmMain final : public QWidget, public StatusDisplay {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    // `onTopPossible` false: the platform cannot keep a window on top, and
    // the check box says so instead of offering it.
    frmMain(QWidget* parent, bool onTopPossible);

    // The steps of loading that window mode adds, run once before the window
    // is shown: version label, title, idle symbol, and the always-on-top
    // state that the check box gives.
    void Load();

    const Outcome& LastOutcome() const { return outcome_; }

    // Files handed over as if they had been dropped on the window, in order.
    void OpenFiles(const QList<QByteArray>& paths) { ProcessDroppedFiles(paths); }

    void SetStatusText(const std::u16string& text) override;
    void SetStatusTextNaming(const std::u16string& before, const std::u16string& name,
                             const std::u16string& after) override;
    void ShowSymbol(StatusSymbol symbol) override;
    std::u16string InfoText() const override;
    void SetInfoText(const std::u16string& text) override;
    std::u16string LangCode() const override;
    void Repaint() override;
    void StopRevertTimer() override;
    void StartRevertTimer() override;
    void Pause(std::chrono::milliseconds duration) override;

    // True from a drop until its last file, and those of drops that came
    // meanwhile, are handled.
    bool IsHandlingDrops() const { return handling_ || !pending_.isEmpty(); }

signals:
    // Exit, Escape or closing the window: the program is to end at once.
    void endRequested();
    // The files of a drop, and of those that came while it was handled, are done.
    void dropsHandled();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void NameForAssistiveTechnology();
    void AnnounceIdleOnce();
    void UsePicturesFor(qreal devicePixelRatio);
    void ProcessDroppedFiles(const QList<QByteArray>& paths);
    void ProcessPendingFiles();
    void cboLangCode_Change(const QString& text);
    void chkAlwaysOnTop_Click();
    void tmrRevertForm_Timer();

    // The controls, in the stacking order of the layout table. Tests find
    // them by object name.
    QTimer* tmrRevertForm;
    QCheckBox* chkAlwaysOnTop;
    QComboBox* cboLangCode;
    QLabel* picStatus;
    QPushButton* cmdAbout;
    QPushButton* cmdExit;
    QFrame* fraSep;
    QLabel* imgLogo;
    QLabel* lblC;
    QLabel* lblVersion;
    QWidget* shpBack;
    QLabel* lblLangCode;
    QLabel* lblInfo;
    QLabel* lblInfoHeader;
    QLabel* lblStatus;
    // Not in the layout table: never shown.
    StatusAnnouncer* ntfStatus;

    // By StatusSymbol, loaded once for each device pixel ratio the window
    // is shown at: a file shows several in turn.
    std::array<QPixmap, 4> symbolPictures_;
    qreal picturesRatio_ = 0;
    StatusSymbol symbolShown_ = StatusSymbol::Idle;
    Outcome outcome_;
    QList<QByteArray> pending_;
    bool handling_ = false;
    // The file being handled gave the report its text.
    bool reportSet_ = false;
    bool shown_ = false;
    bool idleAnnounced_ = false;
    // From the first showing: where no window manager activates the window
    // meanwhile, the idle text is said when it ends. Tests find it by name.
    QTimer* activationWait_;
    HeldInput* heldInput_;
    NameEliding* statusName_;
};

}  // namespace ondrel
