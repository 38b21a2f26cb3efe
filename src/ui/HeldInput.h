#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QEvent;
class QWidget;

namespace ondrel {

class DialogKeys;

// While files are handled, the user's clicks and keys wait, as they would
// behind a pause that blocks, and reach the window in their order once the
// files are done. What ends the program is never held: Escape; the
// window's close request (the title bar's button, the window manager's
// Alt+F4), which Qt would count as input too; and whatever clicks the
// button that ends it: a press on it and the rest of that click, its access
// key, and Space or Enter where the focus sends them to it. A key goes by
// the focus only while nothing that could move the focus waits before it.
//
// Input is held where it enters, at the native window (an access key at
// its widget), so that Qt hands it on later as if it had only just come.
class HeldInput final : public QObject {
    Q_OBJECT
public:
    // `endButton` lies in `window`; `keys` tells which button a key clicks.
    HeldInput(QWidget* window, QAbstractButton* endButton, const DialogKeys* keys);
    ~HeldInput() override;

    void Hold();
    // Delivers what waited, after the events already queued.
    void Release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ClicksEndButton(const QObject& receiver, const QEvent& event);

    QWidget* window_;
    QAbstractButton* endButton_;
    const DialogKeys* keys_;
    bool holding_ = false;
    // Some key or press is held, so the focus may be elsewhere by its turn.
    bool focusMayMove_ = false;
    // A press on the end button went through; so does the rest of its click.
    bool passingClick_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace ondrel
