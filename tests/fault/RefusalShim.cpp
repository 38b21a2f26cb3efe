// Preloaded into a run of the program to make it meet a file system that
// refuses what some do: ONDREL_REFUSE=fchmod answers every fchmod with
// EPERM (FUSE mounts such as bindfs --chmod-deny, some CIFS and NFS set-ups);
// ONDREL_REFUSE=tmpfile answers open with O_TMPFILE with EOPNOTSUPP;
// ONDREL_REFUSE=proc answers a link from /proc/self/fd, and readlink and
// getxattr of any path in /proc, with ENOENT, as a system without /proc
// mounted does; ONDREL_REFUSE=execfn hides the path the program was started
// by (getauxval(AT_EXECFN) gives 0); ONDREL_REFUSE=close makes the close of
// a file just linked from /proc/self/fd to a name of its own report EIO
// (it is closed all the same), as NFS may; ONDREL_REFUSE=acl answers the
// setting of an access ACL with EOPNOTSUPP, as a file system without ACLs
// does.
//
// It also plays an adversary and a witness: ONDREL_SWAP_FOLDER=DIR|DECOY
// moves DIR to DIR.moved and puts a link to DECOY in its place at the first
// read of a file; ONDREL_LINK_LOG=FILE appends the new name of every link
// made to FILE; ONDREL_SHRINK_TO=N cuts the file being read to N bytes at
// the first read of more than N bytes, as another program truncating it
// between its length and its read would; ONDREL_PLANT=PATH makes a file
// there at the first write to a file, 0444 and owned by user 41001 where the run may
// give it (as root), as another user taking the output's name meanwhile.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/auxv.h>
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

void PlantOnce() {
    static bool planted = false;
    const char* path = std::getenv("ONDREL_PLANT");
    if (planted || !path) return;
    planted = true;
    const int fd = Next<OpenFunction>("open")(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (fd < 0) return;
    (void)!Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, "planted", 7);
    (void)::fchown(fd, 41001, 41001);
    (void)::fchmod(fd, 0444);
    Next<int (*)(int)>("close")(fd);
}

bool StartsWithProc(const char* path) {
    return path && std::strncmp(path, "/proc/", 6) == 0;
}

// The descriptor last linked from /proc/self/fd to a name not hidden.
int linkedStraight = -1;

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

// Its own offset type: off_t is 32 bits where a program is built without
// large-file support (i386, armhf).
ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
    SwapFolderOnce();
    ShrinkOnce(fd, count);
    return Next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64")(fd, buffer, count, offset);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (Refuses("proc") && StartsWithProc(from)) {
        errno = ENOENT;
        return -1;
    }
    const int result = Next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from,
                                                                                        toFolder, to, flags);
    if (result == 0) LogLink(to);
    if (result == 0 && StartsWithProc(from) && to[0] != '.') {
        const char* number = std::strrchr(from, '/');
        linkedStraight = number ? std::atoi(number + 1) : -1;
    }
    return result;
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (fd > 2) PlantOnce();
    return real(fd, buffer, count);
}

int close(int fd) {
    static const auto real = Next<int (*)(int)>("close");
    const int result = real(fd);
    if (fd == linkedStraight && Refuses("close")) {
        linkedStraight = -1;
        errno = EIO;
        return -1;
    }
    return result;
}

ssize_t readlink(const char* path, char* buffer, size_t size) {
    if (Refuses("proc") && StartsWithProc(path)) {
        errno = ENOENT;
        return -1;
    }
    return Next<ssize_t (*)(const char*, char*, size_t)>("readlink")(path, buffer, size);
}

ssize_t getxattr(const char* path, const char* name, void* value, size_t size) {
    if (Refuses("proc") && StartsWithProc(path)) {
        errno = ENOENT;
        return -1;
    }
    return Next<ssize_t (*)(const char*, const char*, void*, size_t)>("getxattr")(path, name, value, size);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
    if (Refuses("acl") && std::strcmp(name, "system.posix_acl_access") == 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return Next<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr")(fd, name, value, size,
                                                                                  flags);
}

unsigned long getauxval(unsigned long type) {
    if (type == AT_EXECFN && Refuses("execfn")) {
        errno = ENOENT;
        return 0;
    }
    return Next<unsigned long (*)(unsigned long)>("getauxval")(type);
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
