#pragma once

class QString;
class QWidget;

namespace ondrel {

// Puts a top-level window into the group of windows kept above all others,
// or takes it out, without moving, resizing, hiding or re-showing it.
void SetAlwaysOnTop(QWidget* window, bool onTop);

// Whether a window on that Qt platform (QGuiApplication::platformName()) can
// be kept on top. Wayland has no request for it: the compositor alone
// stacks the windows, and Qt's flag does nothing there.
bool PlatformKeepsWindowsOnTop(const QString& platformName);

}  // namespace ondrel
