#pragma once

#include <string>

namespace ondrel {

// Loads the window module from beside the program (the build tree's lib/ondrel
// or the installed lib folder) and runs the window until it ends. Returns the
// exit status; 1 with a message on stderr when the module cannot be loaded.
int RunWindowModule(const std::string& programFolder, int argc, char** argv);

}  // namespace ondrel
