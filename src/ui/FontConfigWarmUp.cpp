#include "FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace ondrel {

// fontconfig is thread-safe; whichever thread initialises it first, the
// other finds the configuration ready.
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    Finish();
}

void FontConfigWarmUp::Finish() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace ondrel
