#include "ui/PlatformChoice.h"

namespace ondrel {

const char* QtPlatformFor(const char* display, const char* userChoice) {
    if (userChoice && *userChoice) return nullptr;
    if (display && *display) return "xcb";
    return nullptr;
}

}  // namespace ondrel
