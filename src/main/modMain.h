#pragma once

#include <string>

namespace ondrel {

// Start-up: settles the two modes, then either converts the one file named
// on the command line and ends, or runs the window.
int Main(int argc, char** argv);

// Converts the file that the argument text names and ends the process with
// status 0, whatever happened. Prints nothing.
[[noreturn]] void RunCommandLine(const std::string& argumentText);

}  // namespace ondrel
