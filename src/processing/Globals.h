#pragma once

#include <cstdint>

namespace ondrel {

// Set once at start-up: true when the program was started with a file to
// convert. The command line has nobody to watch progress, so it never pauses.
extern bool CommandLineMode;

// Milliseconds of each pause that lets the user see a file's progress in the
// window.
extern std::int16_t ProgressDelay;

}  // namespace ondrel
