#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace ondrel {

// Keeps a fixed-size window out of the maximised and full-screen states
// where the desktop offers them all the same: whichever the window is put
// in, it asks at once to be restored.
//
// Qt's own title bar on Wayland (drawn by the program where the compositor
// draws none) has a maximise button whatever the window's flags, and a
// compositor that then configures the window maximised expects it to take
// the whole screen: a window that keeps its size breaks the protocol, and
// the connection, and the program, end. So there the window may grow for
// that one configure; back in the normal state it is fixed at its size
// again. On X11 the window manager honours the fixed size but may still
// offer full screen (Openbox does), which would leave the small window in a
// corner of a black screen.
class NoMaximisedState final : public QObject {
    Q_OBJECT
public:
    // For a window whose native window exists (after show()).
    explicit NoMaximisedState(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release();

    QWidget* window_;
    QSize fixed_;
};

}  // namespace ondrel
