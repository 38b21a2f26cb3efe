#include "NoMaximisedState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ondrel {

NoMaximisedState::NoMaximisedState(QWidget* window)
    : QObject(window), window_(window), fixed_(window->size()) {
    if (!window->windowHandle()) return;
    window->installEventFilter(this);
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    // The request has gone to the compositor when this is emitted, and its
    // answer has not come: the size may still be freed in time.
    connect(window->windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) Release();
    });
}

void NoMaximisedState::Release() {
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool NoMaximisedState::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::WindowStateChange) return false;
    // Queued: on Wayland the state is applied inside the compositor's
    // configure, which is acknowledged first.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        QTimer::singleShot(0, this, [this] { window_->windowHandle()->setWindowStates(Qt::WindowNoState); });
    } else if (!(window_->windowState() & Qt::WindowMinimized) && window_->minimumSize() != fixed_) {
        QTimer::singleShot(0, this, [this] { window_->setFixedSize(fixed_); });
    }
    return false;
}

}  // namespace ondrel
