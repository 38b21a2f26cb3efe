#include "ReplacementFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "PathParts.h"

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

// The named temporary file of the one replacement in progress, prepared
// before it exists, so that a signal handler can remove it with nothing but
// unlinkat(). The program writes one file at a time.
std::array<char, 4096> cleanupName{};
volatile std::sig_atomic_t cleanupFolder = -1;
volatile std::sig_atomic_t cleanupArmed = 0;

void RemoveTemporaryAndEnd(int signal) {
    if (cleanupArmed) ::unlinkat(cleanupFolder, cleanupName.data(), 0);
    // The handler was reset on entry: the signal now ends the process with
    // its usual status.
    ::raise(signal);
}

// For the signals that end a program politely; one that someone chose to
// ignore or handle stays so.
void InstallCleanupHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction cleanup {};
        cleanup.sa_handler = RemoveTemporaryAndEnd;
        sigemptyset(&cleanup.sa_mask);
        cleanup.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(signal, &cleanup, nullptr);
    }
}

void ArmCleanup(int folder, const std::string& name) {
    cleanupArmed = 0;
    if (name.size() >= cleanupName.size()) return;  // too long to prepare: left to chance
    std::memcpy(cleanupName.data(), name.c_str(), name.size() + 1);
    cleanupFolder = folder;
    cleanupArmed = 1;
}

void DisarmCleanup() {
    cleanupArmed = 0;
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

std::vector<std::string> AttributeNames(int fd) {
    std::vector<std::string> names;
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0) return names;
    std::vector<char> list(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    for (ssize_t at = 0; at < got;) {
        names.emplace_back(list.data() + at);
        at += static_cast<ssize_t>(names.back().size()) + 1;
    }
    return names;
}

// Where the file system or the user's rights refuse it, the file stays so.
bool Chown(int fd, unsigned uid, unsigned gid) {
    return ::fchown(fd, static_cast<uid_t>(uid), static_cast<gid_t>(gid)) == 0;
}
constexpr unsigned Unchanged = static_cast<unsigned>(-1);

constexpr std::string_view AclName = "system.posix_acl_access";

// Which attributes of the old file the new content takes. Over its own
// file, all but a granted capability: new content is not the program that
// was granted it. Over another file, only those that grant nothing: user
// attributes, and an ACL only where the source has the very same.
bool Carries(const std::string& name, std::string_view value, const FileFacts* otherSource) {
    if (name == "security.capability") return false;
    if (!otherSource) return true;
    if (name == AclName) return value == otherSource->acl;
    return name.rfind("user.", 0) == 0;
}

// Extended attributes, ACLs among them: each that the file system takes,
// the others skipped.
void CopyAttributes(int from, int to, const FileFacts* otherSource) {
    for (const std::string& name : AttributeNames(from)) {
        const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
        if (size < 0) continue;
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (got < 0 ||
            !Carries(name, std::string_view(value.data(), static_cast<std::size_t>(got)), otherSource))
            continue;
        (void)::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0);
    }
}

}  // namespace

ReplacementFile::ReplacementFile(const Folder& folder, std::string name, const FileFacts& source)
    : dir_(folder.Fd()), name_(std::move(name)), source_(source), createMode_((source.mode | 0200) & 0777) {}

ReplacementFile::ReplacementFile(const std::string& path, std::optional<unsigned> newFileMode)
    : ownFolder_(Folder::Of(path)),
      dir_(ownFolder_->Fd()),
      name_(NameOf(path)),
      createMode_(newFileMode ? *newFileMode & 0777 : 0666) {}

ReplacementFile::~ReplacementFile() {
    Discard();
}

bool ReplacementFile::Open() {
    if (dir_ < 0 || name_.empty()) return false;
    struct stat target {};
    if (::fstatat(dir_, name_.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
        // A link is replaced by the new file, as deleting and creating would.
        if (!S_ISLNK(target.st_mode)) {
            if (!S_ISREG(target.st_mode)) return false;
            if (::faccessat(dir_, name_.c_str(), W_OK, AT_EACCESS) != 0) return false;
            // Root may write any file; one that nobody may write stays so.
            if (::geteuid() == 0 && (target.st_mode & 0222) == 0) return false;
            target_ = FileFacts{static_cast<unsigned>(target.st_mode & 0777),
                                target.st_uid,
                                target.st_gid,
                                static_cast<std::uint64_t>(target.st_dev),
                                static_cast<std::uint64_t>(target.st_ino),
                                {}};
        }
    } else if (errno != ENOENT) {
        return false;
    }
    InstallCleanupHandlers();
    return OpenUnnamed() || OpenNamed();
}

bool ReplacementFile::OpenUnnamed() {
#ifdef O_TMPFILE
    // Readable too, for the copy where it cannot be linked.
    const int fd = ::openat(dir_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, createMode_);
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
        const int fd =
            ::openat(dir_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode_);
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
        if (::linkat(AT_FDCWD, self.c_str(), dir_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno == ENOENT) return CopyToNamed();
        // Something took the name meanwhile: replaced as any other file.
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
    KeepWhatTheUserSet();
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

// The group of the new file grants its members no more than the source
// did: it is the source's group, or its bits are no more than the source
// gives everyone; else it becomes the source's group where the user may
// give it, or loses what it would grant beyond that.
void ReplacementFile::KeepGroup(unsigned mode) {
    struct stat now {};
    if (::fstat(fd_, &now) != 0) return;
    const unsigned beyond = (mode >> 3) & 7 & ~(source_->mode & 7);
    if (now.st_gid == source_->gid || beyond == 0) return;
    if (Chown(fd_, Unchanged, source_->gid)) return;
    (void)::fchmod(fd_, mode & ~(beyond << 3));
}

// What the new content takes of the old file. Over the file it was read
// from (or where it was made from no file): owner or at least group, bits
// but set-user-ID and set-group-ID, and the attributes. Over another file:
// at most the bits both had, the owner only where root keeps the source's
// own, the group and attributes only where they grant nothing the source
// did not. A new file: its bits are set at creation. The content matters
// more than these: whatever the file system or the user's rights refuse is
// left as it is.
void ReplacementFile::KeepWhatTheUserSet() {
    struct stat now {};
    if (::fstat(fd_, &now) != 0) return;
    const unsigned nowMode = now.st_mode & 07777;
    if (!target_) {
        if (source_) KeepGroup(nowMode);
        return;
    }
    const FileFacts& target = *target_;
    const bool own = !source_ || (source_->device == target.device && source_->inode == target.inode);
    unsigned mode = target.mode;
    bool chowned = false;
    if (own) {
        // Another user's file in a shared folder: the owner cannot be kept,
        // but the group can, by a member of it.
        if (now.st_uid != target.uid || now.st_gid != target.gid) {
            chowned = true;
            if (!Chown(fd_, target.uid, target.gid)) Chown(fd_, Unchanged, target.gid);
        }
    } else {
        mode &= source_->mode;
        if (now.st_uid != target.uid && ::geteuid() == 0 && target.uid == source_->uid) {
            chowned = true;
            Chown(fd_, target.uid, Unchanged);
        }
        const unsigned beyond = (mode >> 3) & 7 & ~(source_->mode & 7);
        if (now.st_gid != target.gid && (target.gid == source_->gid || beyond == 0)) {
            chowned = true;
            Chown(fd_, Unchanged, target.gid);
        }
    }
    // Some file systems refuse chmod altogether; ask only when it changes
    // something (a change of owner clears set-id bits).
    if (((chowned && ::fstat(fd_, &now) != 0) || (now.st_mode & 07777) != mode) && ::fchmod(fd_, mode) != 0) {
    }
    if (!own) KeepGroup(mode);
    const int old = ::openat(dir_, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (old < 0) return;
    struct stat oldInfo {};
    if (::fstat(old, &oldInfo) == 0 && static_cast<std::uint64_t>(oldInfo.st_ino) == target.inode &&
        static_cast<std::uint64_t>(oldInfo.st_dev) == target.device)
        CopyAttributes(old, fd_, own ? nullptr : &*source_);
    ::close(old);
}

bool ReplacementFile::Commit() {
    if (fd_ < 0) return false;
    KeepWhatTheUserSet();
    if (::fsync(fd_) != 0) return false;
    if (unnamed_ && !LinkUnnamed()) return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return false;
    if (!tempName_.empty() && ::renameat(dir_, tempName_.c_str(), dir_, name_.c_str()) != 0) return false;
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
