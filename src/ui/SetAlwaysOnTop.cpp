#include "SetAlwaysOnTop.h"

#include <QString>
#include <QWidget>
#include <QWindow>

namespace ondrel {

void SetAlwaysOnTop(QWidget* window, bool onTop) {
    QWindow* handle = window->windowHandle();
    if (!handle) {
        // Not created yet: the flag is simply taken along when it is.
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    // QWidget::setWindowFlag would hide the window and show it again; the
    // native window changes its state in place (_NET_WM_STATE_ABOVE on X11).
    handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
    window->overrideWindowFlags(window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
}

bool PlatformKeepsWindowsOnTop(const QString& platformName) {
    // "wayland", "wayland-egl", "wayland-xcomposite-glx"...
    return !platformName.startsWith(QLatin1String("wayland"));
}

}  // namespace ondrel
