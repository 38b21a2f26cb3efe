// Preloaded into a run of the program to make it meet a file system that
// refuses what some do: ONDREL_REFUSE=fchmod answers every fchmod with
// EPERM (FUSE mounts such as bindfs --chmod-deny, some CIFS and NFS set-ups);
// ONDREL_REFUSE=tmpfile answers open with O_TMPFILE with EOPNOTSUPP.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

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

int OpenOrRefuse(const char* name, const char* path, int flags, mode_t mode) {
#ifdef O_TMPFILE
    if ((flags & O_TMPFILE) == O_TMPFILE && Refuses("tmpfile")) {
        errno = EOPNOTSUPP;
        return -1;
    }
#endif
    return Next<OpenFunction>(name)(path, flags, mode);
}

mode_t ModeOf(int flags, va_list arguments) {
    bool hasMode = (flags & O_CREAT) != 0;
#ifdef O_TMPFILE
    hasMode = hasMode || (flags & O_TMPFILE) == O_TMPFILE;
#endif
    return hasMode ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

}  // namespace

extern "C" {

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

}  // extern "C"
