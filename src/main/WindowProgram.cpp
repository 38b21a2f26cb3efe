#include "WindowProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ondrel {

int RunWindowProgram(const std::string& programFolder, const std::vector<std::string>& files) {
    // Not looked for at the root instead.
    if (programFolder.empty()) {
        std::fputs("ondrel: the program's folder cannot be found, nor the window beside it\n", stderr);
        return 1;
    }
    const std::string candidates[] = {
        programFolder + "/lib/ondrel/" + WindowProgramName,
        programFolder + "/" + ONDREL_INSTALLED_WINDOW_DIR + "/" + WindowProgramName,
    };
    std::vector<char*> argv;
    argv.push_back(nullptr);  // the program's own path, set below
    for (const std::string& file : files) argv.push_back(const_cast<char*>(file.c_str()));
    argv.push_back(nullptr);
    std::string tried;
    bool installed = false;
    for (const std::string& candidate : candidates) {
        argv[0] = const_cast<char*>(candidate.c_str());
        ::execv(candidate.c_str(), argv.data());
        if (errno != ENOENT) installed = true;
        tried += (tried.empty() ? "" : ", ") + candidate + " (" + std::strerror(errno) + ")";
    }
    // The command line is packaged without it, so that it needs no Qt.
    if (!installed) {
        std::fprintf(stderr, "ondrel: the window is not installed; to get it: %s\n", WindowInstallHint);
        return 1;
    }
    std::fprintf(stderr, "ondrel: the window program cannot be started: %s\n", tried.c_str());
    return 1;
}

}  // namespace ondrel
