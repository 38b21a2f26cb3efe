#pragma once

#include <string>
#include <vector>

namespace ondrel {

// Loads the window module from beside the program (the build tree's lib/ondrel
// or the installed lib folder) and runs the window until it ends. Returns the
// exit status; 1 with a message on stderr when the module cannot be loaded.
// `files` are handed to the window as one drop.
int RunWindowModule(const std::string& programFolder, int argc, char** argv,
                    const std::vector<std::string>& files = {});

}  // namespace ondrel
