#include "unicode/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "unicode/PathParts.h"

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
// unlink(). The program writes one file at a time.
std::array<char, 4096> cleanupPath{};
volatile std::sig_atomic_t cleanupArmed = 0;

void RemoveTemporaryAndEnd(int signal) {
    if (cleanupArmed) ::unlink(cleanupPath.data());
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

void ArmCleanup(const std::string& path) {
    cleanupArmed = 0;
    if (path.size() >= cleanupPath.size()) return;  // too long to prepare: left to chance
    std::memcpy(cleanupPath.data(), path.c_str(), path.size() + 1);
    cleanupArmed = 1;
}

void DisarmCleanup() {
    cleanupArmed = 0;
}

std::vector<std::string> AttributeNames(const std::string& path) {
    std::vector<std::string> names;
    const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
    if (size <= 0) return names;
    std::vector<char> list(static_cast<std::size_t>(size));
    const ssize_t got = ::llistxattr(path.c_str(), list.data(), list.size());
    for (ssize_t at = 0; at < got;) {
        names.emplace_back(list.data() + at);
        at += static_cast<ssize_t>(names.back().size()) + 1;
    }
    return names;
}

// Extended attributes, ACLs among them (system.posix_acl_access): each that
// the file system takes, the others skipped.
void CopyAttributes(const std::string& from, int to) {
    for (const std::string& name : AttributeNames(from)) {
        const ssize_t size = ::lgetxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) continue;
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t got = ::lgetxattr(from.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0) continue;
        (void)::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0);
    }
}

}  // namespace

ReplacementFile::ReplacementFile(std::string path, std::optional<unsigned> newFileMode)
    : path_(std::move(path)), createMode_(newFileMode ? *newFileMode & 0777 : 0666) {}

ReplacementFile::~ReplacementFile() {
    Discard();
}

bool ReplacementFile::Open() {
    struct stat target {};
    if (::lstat(path_.c_str(), &target) == 0) {
        // A link is replaced by the new file, as deleting and creating would.
        if (!S_ISLNK(target.st_mode)) {
            if (!S_ISREG(target.st_mode)) return false;
            if (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) return false;
            hadTarget_ = true;
            targetMode_ = target.st_mode & 07777;
            targetUid_ = target.st_uid;
            targetGid_ = target.st_gid;
        }
    } else if (errno != ENOENT) {
        return false;
    }
    InstallCleanupHandlers();
    const std::string folder = FolderOf(path_);
    return OpenUnnamed(folder) || OpenNamed(folder);
}

bool ReplacementFile::OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode_);
    if (fd < 0) return false;  // not on this file system: a named one then
    fd_ = fd;
    unnamed_ = true;
    return true;
#else
    (void)folder;
    return false;
#endif
}

bool ReplacementFile::OpenNamed(const std::string& folder) {
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tag = RandomTag();
        std::string candidate = prefix + "." + NameOf(path_) + ".ondrel-" + tag + ".tmp";
        ArmCleanup(candidate);
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode_);
        if (fd < 0 && errno == ENAMETOOLONG) {
            candidate = prefix + ".ondrel-" + tag + ".tmp";
            ArmCleanup(candidate);
            fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode_);
        }
        if (fd >= 0) {
            fd_ = fd;
            tempPath_ = std::move(candidate);
            return true;
        }
        DisarmCleanup();
        if (errno != EEXIST) return false;
    }
    return false;
}

// A name for the finished unnamed file, for as long as the rename takes.
bool ReplacementFile::LinkUnnamed(const std::string& folder) {
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix + "." + NameOf(path_) + ".ondrel-" + RandomTag() + ".tmp";
        if (candidate.size() - prefix.size() > 255) candidate = prefix + ".ondrel-" + RandomTag() + ".tmp";
        ArmCleanup(candidate);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempPath_ = std::move(candidate);
            return true;
        }
        DisarmCleanup();
        if (errno != EEXIST) return false;
    }
    return false;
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
        written_ += static_cast<std::size_t>(written);
    }
    // Let the disk start on what is written while the rest is encoded, so
    // that the flush before the rename has little left to wait for.
    constexpr std::size_t WritebackStep = std::size_t{8} << 20;
    if (written_ - flushed_ >= WritebackStep) {
        ::sync_file_range(fd_, static_cast<off_t>(flushed_), static_cast<off_t>(written_ - flushed_),
                          SYNC_FILE_RANGE_WRITE);
        flushed_ = written_;
    }
    return true;
}

// The content matters more than these: whatever the file system or the
// user's rights refuse is left as it is.
void ReplacementFile::KeepWhatTheUserSet() {
    if (!hadTarget_) return;
    // Another user's file in a shared folder: the owner cannot be kept, but
    // the group can, by a member of it.
    if (::fchown(fd_, targetUid_, targetGid_) != 0 &&
        ::fchown(fd_, static_cast<uid_t>(-1), targetGid_) != 0) {
    }
    struct stat now {};
    // Some file systems refuse chmod altogether; ask only when it changes
    // something (a change of owner may have cleared set-id bits).
    if ((::fstat(fd_, &now) != 0 || (now.st_mode & 07777) != targetMode_) &&
        ::fchmod(fd_, targetMode_) != 0) {
    }
    CopyAttributes(path_, fd_);
}

bool ReplacementFile::Commit() {
    if (fd_ < 0) return false;
    // The disk starts on the last of the content while the attributes are
    // copied.
    if (written_ > flushed_)
        ::sync_file_range(fd_, static_cast<off_t>(flushed_), 0, SYNC_FILE_RANGE_WRITE);
    KeepWhatTheUserSet();
    if (::fsync(fd_) != 0) return false;
    if (unnamed_ && !LinkUnnamed(FolderOf(path_))) return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return false;
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return false;
    // The folder is not flushed: a crash may undo the rename, which leaves
    // the old file whole.
    DisarmCleanup();
    tempPath_.clear();
    return true;
}

void ReplacementFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    DisarmCleanup();
}

}  // namespace ondrel
