#include "modAPI.h"

#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "PathParts.h"

namespace ondrel {

bool InitControlLibrary() {
    return true;
}

namespace {

std::string FolderOfExecutable(const std::string& exe) {
    const auto slash = exe.rfind('/');
    if (!exe.starts_with('/') || slash == std::string::npos) return {};
    return slash == 0 ? "/" : exe.substr(0, slash);
}

std::string FindProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) return FolderOfExecutable(std::string(buffer, static_cast<std::size_t>(n)));
    // No /proc (a chroot, a small sandbox): the path the program was started
    // by, which the kernel keeps for it. It holds a '/' whenever a shell
    // found the program on PATH, and is resolved against the folder that
    // the program started in, which nothing has left yet.
    const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (!started || !*started) return {};
    char* resolved = ::realpath(started, nullptr);
    if (!resolved) return {};
    const std::string exe(resolved);
    std::free(resolved);
    return FolderOfExecutable(exe);
}

}  // namespace

std::string ProgramFolder() {
    static const std::string folder = FindProgramFolder();
    return folder;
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
