/*
 * Chooses Qt's platform plugins, an empty value counting as unset.
 */
#include "PlatformChoice.h"

namespace ondrel {

const char* QtPlatformFor(const char* display, const char* waylandDisplay, const char* userChoice) {
    if (userChoice && *userChoice) return nullptr;
    if (!display || !*display) return nullptr;
    // Qt tries the listed plugins in turn.
    return waylandDisplay && *waylandDisplay ? "xcb;wayland" : "xcb";
}

}  // namespace ondrel
