// Preloaded into a run of the program to make it meet a file system that
// refuses what some do: ONDREL_REFUSE=fchmod answers every fchmod with
// EPERM (FUSE mounts such as bindfs --chmod-deny, some CIFS and NFS set-ups);
// ONDREL_REFUSE=tmpfile answers open with O_TMPFILE with EOPNOTSUPP;
// ONDREL_REFUSE=proc answers a link from /proc/self/fd with ENOENT, as a
// system without /proc mounted does.
//
// It also plays an adversary and a witness: ONDREL_SWAP_FOLDER=DIR|DECOY
// moves DIR to DIR.moved and puts a link to DECOY in its place at the first
// read of a file; ONDREL_LINK_LOG=FILE appends the new name of every link
// made to FILE; ONDREL_SHRINK_TO=N cuts the file being read to N bytes at
// the first read of more than N bytes, as another program truncating it
// between its length and its read would.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Refuses(const char* call) {
    const char* list = std::getenv("ONDREL_REFUSE");
    return list && std::strstr(list, call) != nullptr;
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);

bool RefusesOpen(int flags) {
#ifdef O_TMPFILE
    if ((flags & O_TMPFILE) == O_TMPFILE && Refuses("tmpfile")) {
        errno = EOPNOTSUPP;
        return true;
    }
#endif
    return false;
}

int OpenOrRefuse(const char* name, const char* path, int flags, mode_t mode) {
    return RefusesOpen(flags) ? -1 : Next<OpenFunction>(name)(path, flags, mode);
}

int OpenAtOrRefuse(const char* name, int folder, const char* path, int flags, mode_t mode) {
    return RefusesOpen(flags) ? -1 : Next<OpenAtFunction>(name)(folder, path, flags, mode);
}

mode_t ModeOf(int flags, va_list arguments) {
    bool hasMode = (flags & O_CREAT) != 0;
#ifdef O_TMPFILE
    hasMode = hasMode || (flags & O_TMPFILE) == O_TMPFILE;
#endif
    return hasMode ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

void SwapFolderOnce() {
    static bool swapped = false;
    const char* swap = std::getenv("ONDREL_SWAP_FOLDER");
    if (swapped || !swap) return;
    swapped = true;
    const std::string both(swap);
    const std::size_t bar = both.find('|');
    if (bar == std::string::npos) return;
    const std::string folder = both.substr(0, bar);
    if (::rename(folder.c_str(), (folder + ".moved").c_str()) == 0)
        (void)::symlink(both.substr(bar + 1).c_str(), folder.c_str());
}

void ShrinkOnce(int fd, size_t count) {
    static bool shrunk = false;
    const char* to = std::getenv("ONDREL_SHRINK_TO");
    if (shrunk || !to) return;
    const long long size = std::atoll(to);
    if (static_cast<long long>(count) <= size) return;
    shrunk = true;
    (void)::truncate(("/proc/self/fd/" + std::to_string(fd)).c_str(), size);
}

void LogLink(const char* name) {
    const char* log = std::getenv("ONDREL_LINK_LOG");
    if (!log) return;
    if (std::FILE* file = std::fopen(log, "a")) {
        std::fprintf(file, "%s\n", name);
        std::fclose(file);
    }
}

}  // namespace

extern "C" {

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    SwapFolderOnce();
    ShrinkOnce(fd, count);
    return Next<ssize_t (*)(int, void*, size_t, off_t)>("pread")(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    SwapFolderOnce();
    ShrinkOnce(fd, count);
    return Next<ssize_t (*)(int, void*, size_t, off_t)>("pread64")(fd, buffer, count, offset);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (Refuses("proc") && std::strncmp(from, "/proc/", 6) == 0) {
        errno = ENOENT;
        return -1;
    }
    const int result = Next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from,
                                                                                        toFolder, to, flags);
    if (result == 0) LogLink(to);
    return result;
}

int fchmod(int fd, mode_t mode) {
    if (Refuses("fchmod")) {
        errno = EPERM;
        return -1;
    }
    return Next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenOrRefuse("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenOrRefuse("open64", path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAtOrRefuse("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAtOrRefuse("openat64", folder, path, flags, mode);
}

}  // extern "C"
