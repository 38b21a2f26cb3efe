#pragma once

#include <string>
#include <vector>

namespace ondrel {

// The window is a program of its own, so that the command line never loads
// a GUI library. It is looked for beside this one: lib/ondrel/ in a build
// tree, the installed libexec folder otherwise.
inline constexpr const char* WindowProgramName = "ondrel-window";

// How to install the window where it is not: it has a package of its own.
inline constexpr const char* WindowInstallHint = "apt install ondrel-gui";

// Replaces this process with the window program, which shows the window and
// handles `files` (absolute paths) as one drop. Returns only when it cannot
// be started: 1, after one line on stderr (how to install it, when it is
// nowhere to be found).
int RunWindowProgram(const std::string& programFolder, const std::vector<std::string>& files = {});

}  // namespace ondrel
