#include "ReplacementFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <vector>

#include "SignalCleanup.h"

namespace ondrel {
namespace {

std::string RandomTag() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        // No entropy yet (early boot): the clock and a counter still give
        // names that differ, and a taken name is only tried again.
        static std::uint64_t counter = 0;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        bits = (static_cast<std::uint64_t>(now.tv_nsec) ^ static_cast<std::uint64_t>(now.tv_sec) << 30) +
               ++counter * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(::getpid());
    }
    std::string tag(6, 'x');
    for (char& c : tag) {
        c = Letters[bits % (sizeof Letters - 1)];
        bits /= sizeof Letters - 1;
    }
    return tag;
}

// A hidden name for a temporary file of `name`; a short one where that
// would be too long for a name.
std::string TemporaryName(const std::string& name) {
    std::string candidate = "." + name + ".ondrel-" + RandomTag() + ".tmp";
    if (candidate.size() > 255) candidate = ".ondrel-" + RandomTag() + ".tmp";
    return candidate;
}

std::string ProcPathOf(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

bool SameFile(const std::optional<FileFacts>& a, const std::optional<FileFacts>& b) {
    if (!a || !b) return !a && !b;
    return a->device == b->device && a->inode == b->inode;
}

}  // namespace

ReplacementFile::ReplacementFile(const Folder& folder, std::string name, const FileFacts& source)
    : dir_(folder.Fd()), name_(std::move(name)), access_(source) {}

ReplacementFile::~ReplacementFile() {
    Discard();
}

bool ReplacementFile::ExamineTarget(std::optional<FileFacts>& found) const {
    found.reset();
    struct stat target {};
    if (::fstatat(dir_, name_.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    // A link is replaced by the new file, as deleting and creating would.
    if (S_ISLNK(target.st_mode)) return true;
    if (!S_ISREG(target.st_mode)) return false;
    if (::faccessat(dir_, name_.c_str(), W_OK, AT_EACCESS) != 0) return false;
    // Root may write any file; one that nobody may write stays so.
    if (::geteuid() == 0 && (target.st_mode & 0222) == 0) return false;
    found = FileFacts{static_cast<unsigned>(target.st_mode & 0777),
                      target.st_uid,
                      target.st_gid,
                      static_cast<std::uint64_t>(target.st_dev),
                      static_cast<std::uint64_t>(target.st_ino),
                      {}};
    return true;
}

bool ReplacementFile::Open() {
    if (dir_ < 0 || name_.empty()) return false;
    if (!ExamineTarget(target_)) return false;
    InstallCleanupHandlers();
    return OpenUnnamed() || OpenNamed();
}

// Created open to its owner only, whatever the folder's default ACL: the
// file gets whom else it is open to when it is complete.
bool ReplacementFile::OpenUnnamed() {
#ifdef O_TMPFILE
    // Readable too, for the copy where it cannot be linked.
    const int fd = ::openat(dir_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;  // not on this file system: a named one then
    fd_ = fd;
    unnamed_ = true;
    return true;
#else
    return false;
#endif
}

bool ReplacementFile::OpenNamed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryName(name_);
        ArmCleanup(dir_, candidate);
        const int fd = ::openat(dir_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            fd_ = fd;
            unnamed_ = false;
            tempName_ = candidate;
            return true;
        }
        DisarmCleanup();
        if (errno != EEXIST) return false;
    }
    return false;
}

// Gives the finished unnamed file a name: its own where nothing had it (so
// nothing is left under another name, not even by SIGKILL), else a hidden
// one for as long as the rename takes. Without /proc it cannot be linked,
// and its content goes to a named file instead.
bool ReplacementFile::LinkUnnamed() {
    const std::string self = ProcPathOf(fd_);
    if (!target_) {
        if (::linkat(AT_FDCWD, self.c_str(), dir_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            linkedToName_ = true;
            return true;
        }
        if (errno == ENOENT) return CopyToNamed();
        // Something took the name meanwhile: judged again before the rename.
        if (errno != EEXIST) return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryName(name_);
        ArmCleanup(dir_, candidate);
        if (::linkat(AT_FDCWD, self.c_str(), dir_, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempName_ = candidate;
            return true;
        }
        DisarmCleanup();
        if (errno == ENOENT) return CopyToNamed();
        if (errno != EEXIST) return false;
    }
    return false;
}

// The unnamed file's content, into a named temporary file, on disk.
bool ReplacementFile::CopyToNamed() {
    const int unnamed = fd_;
    fd_ = -1;
    bool ok = OpenNamed();
    std::vector<char> buffer(ok ? std::size_t{1} << 20 : 0);
    for (off_t at = 0; ok;) {
        const ssize_t got = ::pread(unnamed, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = Write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        at += got;
    }
    ::close(unnamed);
    if (!ok) return false;
    access_.GiveTo(fd_, dir_, name_, target_);
    return ::fsync(fd_) == 0;
}

bool ReplacementFile::Write(std::string_view bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReplacementFile::Commit() {
    if (fd_ < 0) return false;
    // The refusals once more, for what is at the name now.
    if (!ExamineTarget(target_)) return false;
    access_.GiveTo(fd_, dir_, name_, target_);
    if (::fsync(fd_) != 0) return false;
    if (unnamed_ && !LinkUnnamed()) return false;
    if (!linkedToName_) {
        // The last look before the rename: a file that took the name
        // meanwhile is judged as the one it replaces.
        std::optional<FileFacts> now;
        for (int look = 0;; ++look) {
            if (!ExamineTarget(now)) return false;
            if (SameFile(now, target_)) break;
            if (look == 2) return false;  // it keeps changing: left as it is
            target_ = now;
            access_.GiveTo(fd_, dir_, name_, target_);
        }
        if (::renameat(dir_, tempName_.c_str(), dir_, name_.c_str()) != 0) return false;
    }
    // The content is on disk and under its name: what close may still
    // report changes nothing of it.
    (void)::close(fd_);
    fd_ = -1;
    // The folder is not flushed: a crash may undo the rename, which leaves
    // the old file whole.
    DisarmCleanup();
    tempName_.clear();
    return true;
}

void ReplacementFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempName_.empty()) {
        ::unlinkat(dir_, tempName_.c_str(), 0);
        tempName_.clear();
    }
    DisarmCleanup();
}

}  // namespace ondrel
