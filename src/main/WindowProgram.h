#pragma once

#include <string>
#include <vector>

namespace ondrel {

// The window is a program of its own, so that the command line never loads
// a GUI library. It is looked for beside this one: lib/ondrel/ in a build
// tree, the installed libexec folder otherwise.
inline constexpr const char* WindowProgramName = "ondrel-window";

// Replaces this process with the window program, which shows the window and
// handles `files` (absolute paths) as one drop. Returns only when it cannot
// be started: 1, after one line on stderr.
int RunWindowProgram(const std::string& programFolder, const std::vector<std::string>& files = {});

}  // namespace ondrel
