#pragma once

namespace ondrel {

// The Qt platform plugin to ask for, or nullptr to leave the choice to Qt.
// With an X server at hand and no choice of the user's, X11: under Wayland
// Qt 6.4 offers no way to keep a window on top, and XWayland runs Ondrel's
// window as it was made. Native Wayland where there is no X server, and
// where the X server named does not answer (a stale DISPLAY).
const char* QtPlatformFor(const char* display, const char* waylandDisplay, const char* userChoice);

}  // namespace ondrel
