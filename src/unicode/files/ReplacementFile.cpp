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

#include "OutputAccess.h"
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

constexpr const char* AclName = "system.posix_acl_access";

// Which attributes of the old file the new content takes, its ACL apart.
// Over its own file, all but a granted capability: new content is not the
// program that was granted it. Over another file, only user attributes,
// which grant nothing.
bool Carries(const std::string& name, bool own) {
    if (name == AclName || name == "security.capability") return false;
    return own || name.rfind("user.", 0) == 0;
}

// Extended attributes: each that the file system takes, the others skipped.
void CopyAttributes(int from, int to, bool own) {
    for (const std::string& name : AttributeNames(from)) {
        if (!Carries(name, own)) continue;
        const ssize_t size = ::fgetxattr(from, name.c_str(), nullptr, 0);
        if (size < 0) continue;
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (got >= 0) (void)::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0);
    }
}

// A file's ACL, empty for none; none where it cannot be read.
std::optional<std::string> AclOf(int fd) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, AclName, nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA || errno == EOPNOTSUPP) return std::string();
            return std::nullopt;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, AclName, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) break;  // else it grew meanwhile
    }
    return std::nullopt;
}

// A file's access as its facts hold it; a list that cannot be read grants
// its owner only.
AccessList AccessOf(const FileFacts& facts) {
    if (facts.acl.empty()) return AccessList::FromMode(facts.mode);
    const std::optional<AccessList> list = AccessList::FromAttribute(facts.acl);
    return list ? *list : OwnerOnly(AccessList::FromMode(facts.mode));
}

unsigned CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask & 0777;
}

bool SameFile(const std::optional<FileFacts>& a, const std::optional<FileFacts>& b) {
    if (!a || !b) return !a && !b;
    return a->device == b->device && a->inode == b->inode;
}

}  // namespace

ReplacementFile::ReplacementFile(const Folder& folder, std::string name, const FileFacts& source)
    : dir_(folder.Fd()), name_(std::move(name)), source_(source) {}

ReplacementFile::ReplacementFile(const std::string& path, std::optional<unsigned> newFileMode)
    : ownFolder_(Folder::Of(path)),
      dir_(ownFolder_->Fd()),
      name_(NameOf(path)),
      newFileMode_(newFileMode ? *newFileMode & 0777 : 0666) {}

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
    GiveFinalAccess();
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

// Sets the whole list, which drops any entry the file took from its folder
// (the kernel stores a list of three entries as the bits alone). Where the
// file system keeps no ACLs, the bits that grant no one more.
void ReplacementFile::Apply(const AccessList& access) {
    const std::string value = access.ToAttribute();
    if (::fsetxattr(fd_, AclName, value.data(), value.size(), 0) == 0) return;
    unsigned mode = BitsWithin(access).Mode();
    // A list that stays would widen whatever the group's bits grant.
    if (::fremovexattr(fd_, AclName) != 0 && errno != ENODATA && errno != EOPNOTSUPP) mode &= ~070u;
    struct stat now {};
    // Some file systems refuse chmod altogether; ask only when it changes
    // something.
    if (::fstat(fd_, &now) == 0 && (now.st_mode & 07777) == mode) return;
    (void)::fchmod(fd_, mode);
}

// The old file at the name, as long as it is still the one examined.
int ReplacementFile::OpenTarget() const {
    const int old = ::openat(dir_, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (old < 0) return -1;
    struct stat info {};
    if (::fstat(old, &info) == 0 && static_cast<std::uint64_t>(info.st_ino) == target_->inode &&
        static_cast<std::uint64_t>(info.st_dev) == target_->device)
        return old;
    ::close(old);
    return -1;
}

// In place (or where it was made from no file): owner or at least group,
// ACL and bits but set-user-ID and set-group-ID, and the attributes.
void ReplacementFile::KeepOwnFile(const struct stat& now) {
    const FileFacts& target = *target_;
    // Another user's file in a shared folder: the owner cannot be kept,
    // but the group can, by a member of it.
    if (now.st_uid != target.uid || now.st_gid != target.gid) {
        if (!Chown(fd_, target.uid, target.gid)) Chown(fd_, Unchanged, target.gid);
    }
    std::optional<std::string> acl;
    const int old = OpenTarget();
    if (old >= 0) {
        acl = AclOf(old);
        CopyAttributes(old, fd_, true);
        ::close(old);
    }
    if (!acl && source_ && !source_->ownerOnly) acl = source_->acl;  // the same file, as it was read
    FileFacts facts = target;
    facts.acl = acl.value_or(std::string());
    const AccessList access = AccessOf(facts);
    // A list that could not be read is not taken for none.
    Apply(acl ? access : OwnerOnly(access));
}

// A new file, or over another one: the input's list for the group the file
// ends in, each class no more than the older file had, or for a new file
// under the umask with write for its owner. The owner is the user who
// writes it (root keeps the older file's owner only where that is the
// input's); the group is the older file's or the input's where it grants
// what the input's did and the user may give it, else the one the folder
// gave, which then gets only what the input grants every member of it.
void ReplacementFile::GrantWhatTheInputGrants(const struct stat& now) {
    const FileFacts& source = *source_;
    const AccessList input = AccessOf(source);
    const unsigned wanted = input.Effective(input.group);
    const auto grantsAsInput = [&](unsigned gid) {
        return (wanted & ~GrantedToEveryMemberOf(input, source.gid, gid)) == 0;
    };
    unsigned gid = now.st_gid;
    if (target_) {
        const FileFacts& target = *target_;
        if (now.st_uid != target.uid && ::geteuid() == 0 && target.uid == source.uid)
            Chown(fd_, target.uid, Unchanged);
        if (target.gid != gid && (target.gid == source.gid || grantsAsInput(target.gid)) &&
            Chown(fd_, Unchanged, target.gid))
            gid = target.gid;
    }
    if (!grantsAsInput(gid) && Chown(fd_, Unchanged, source.gid)) gid = source.gid;

    AccessList access = ForGroup(input, source.gid, gid);
    if (target_) {
        access = NoMoreThanBits(access, target_->mode);
        const int old = OpenTarget();
        if (old >= 0) {
            CopyAttributes(old, fd_, false);
            ::close(old);
        }
    } else {
        access.owner |= 2;
        access = NoMoreThanBits(access, ~CurrentUmask() & 0777);
    }
    Apply(source.ownerOnly ? OwnerOnly(access) : access);
}

// What the new content takes of the old file, or of its input: see
// KeepOwnFile and GrantWhatTheInputGrants. The content matters more than
// these: whatever the file system or the user's rights refuse is left as it
// is, never more open than the file was created.
void ReplacementFile::GiveFinalAccess() {
    struct stat now {};
    if (::fstat(fd_, &now) != 0) return;
    const bool own =
        target_ && (!source_ || (source_->device == target_->device && source_->inode == target_->inode));
    if (own)
        KeepOwnFile(now);
    else if (source_)
        GrantWhatTheInputGrants(now);
    else
        Apply(AccessList::FromMode(newFileMode_ & ~CurrentUmask()));
}

bool ReplacementFile::Commit() {
    if (fd_ < 0) return false;
    // The refusals once more, for what is at the name now.
    if (!ExamineTarget(target_)) return false;
    GiveFinalAccess();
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
            GiveFinalAccess();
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
