/*
 * Wraps the system calls that find the program's folder, change folder and test a file, giving
 * failure as an empty text or false.
 */
#include "main/modAPI.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "PathParts.h"

namespace ondrel {

bool InitControlLibrary() {
    return true;
}

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    // readlink writes no NUL at the end, so the length has to come from n.
    const std::string exe(buffer, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    // For "/ondrel" the cut would leave an empty text, which means failure here.
    return slash == 0 ? "/" : exe.substr(0, slash);
}

bool ChangeCurrentFolder(const std::string& folder) {
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return !NameOf(path).starts_with('.');
}

}  // namespace ondrel
