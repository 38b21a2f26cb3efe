/*
 * Defines the shared start-up state: window mode, with no pause.
 */
#include "Globals.h"

namespace ondrel {

bool CommandLineMode = false;
std::int16_t ProgressDelay = 0;

}  // namespace ondrel
