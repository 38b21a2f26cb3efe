#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QEvent;

namespace ondrel {

// While files are handled, the user's clicks and keys wait, as they would
// behind a pause that blocks, and reach the window in their order once the
// files are done. What ends the program is never held: Escape, and the
// window's close request (the title bar's button, the window manager's
// Alt+F4), which Qt would count as input too.
//
// Input is held where it enters, at the native window (an access key at
// its widget), so that Qt hands it on later as if it had only just come.
class HeldInput final : public QObject {
    Q_OBJECT
public:
    explicit HeldInput(QObject* parent);
    ~HeldInput() override;

    void Hold();
    // Delivers what waited, after the events already queued.
    void Release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool holding_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace ondrel
