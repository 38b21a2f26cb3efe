#include "ReplacementAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "AccessList.h"
#include "OutputAccess.h"

namespace ondrel {
namespace {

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

// The new file, where it goes, and the file it replaces there, if any.
struct Giving {
    int fd;
    int folder;
    const std::string& name;
    const std::optional<FileFacts>& target;
};

// The old file at the name, as long as it is still the one examined.
int OpenTarget(const Giving& giving) {
    const int old = ::openat(giving.folder, giving.name.c_str(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (old < 0) return -1;
    struct stat info {};
    if (::fstat(old, &info) == 0 && static_cast<std::uint64_t>(info.st_ino) == giving.target->inode &&
        static_cast<std::uint64_t>(info.st_dev) == giving.target->device)
        return old;
    ::close(old);
    return -1;
}

// Sets the whole list, which drops any entry the file took from its folder
// (the kernel stores a list of three entries as the bits alone). Where the
// file system keeps no ACLs, the bits that grant no one more.
void Apply(int fd, const AccessList& access) {
    const std::string value = access.ToAttribute();
    if (::fsetxattr(fd, AclName, value.data(), value.size(), 0) == 0) return;
    unsigned mode = BitsWithin(access).Mode();
    // A list that stays would widen whatever the group's bits grant.
    if (::fremovexattr(fd, AclName) != 0 && errno != ENODATA && errno != EOPNOTSUPP) mode &= ~070u;
    struct stat now {};
    // Some file systems refuse chmod altogether; ask only when it changes
    // something.
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) == mode) return;
    (void)::fchmod(fd, mode);
}

// In place: owner or at least group, ACL and bits but set-user-ID and
// set-group-ID, and the attributes.
void KeepOwnFile(const Giving& giving, const struct stat& now, const FileFacts& source) {
    const int fd = giving.fd;
    const FileFacts& target = *giving.target;
    // Another user's file in a shared folder: the owner cannot be kept,
    // but the group can, by a member of it.
    if (now.st_uid != target.uid || now.st_gid != target.gid) {
        if (!Chown(fd, target.uid, target.gid)) Chown(fd, Unchanged, target.gid);
    }
    std::optional<std::string> acl;
    const int old = OpenTarget(giving);
    if (old >= 0) {
        acl = AclOf(old);
        CopyAttributes(old, fd, true);
        ::close(old);
    }
    if (!acl && !source.ownerOnly) acl = source.acl;  // the same file, as it was read
    FileFacts facts = target;
    facts.acl = acl.value_or(std::string());
    const AccessList access = AccessOf(facts);
    // A list that could not be read is not taken for none.
    Apply(fd, acl ? access : OwnerOnly(access));
}

// A new file, or over another one: the input's list for the group the file
// ends in, each class no more than the older file had, or for a new file
// under the umask with write for its owner. The owner is the user who
// writes it (root keeps the older file's owner only where that is the
// input's); the group is the older file's or the input's where it grants
// what the input's did and the user may give it, else the one the folder
// gave, which then gets only what the input grants every member of it.
void GrantWhatTheInputGrants(const Giving& giving, const struct stat& now, const FileFacts& source) {
    const int fd = giving.fd;
    const AccessList input = AccessOf(source);
    const unsigned wanted = input.Effective(input.group);
    const auto grantsAsInput = [&](unsigned gid) {
        return (wanted & ~GrantedToEveryMemberOf(input, source.gid, gid)) == 0;
    };
    unsigned gid = now.st_gid;
    if (giving.target) {
        const FileFacts& target = *giving.target;
        if (now.st_uid != target.uid && ::geteuid() == 0 && target.uid == source.uid)
            Chown(fd, target.uid, Unchanged);
        if (target.gid != gid && (target.gid == source.gid || grantsAsInput(target.gid)) &&
            Chown(fd, Unchanged, target.gid))
            gid = target.gid;
    }
    if (!grantsAsInput(gid) && Chown(fd, Unchanged, source.gid)) gid = source.gid;

    AccessList access = ForGroup(input, source.gid, gid);
    if (giving.target) {
        access = NoMoreThanBits(access, giving.target->mode);
        const int old = OpenTarget(giving);
        if (old >= 0) {
            CopyAttributes(old, fd, false);
            ::close(old);
        }
    } else {
        access.owner |= 2;
        access = NoMoreThanBits(access, ~CurrentUmask() & 0777);
    }
    Apply(fd, source.ownerOnly ? OwnerOnly(access) : access);
}

}  // namespace

void ReplacementAccess::GiveTo(int fd, int folder, const std::string& name,
                               const std::optional<FileFacts>& replaced) const {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;
    const Giving giving{fd, folder, name, replaced};
    if (replaced && source_.device == replaced->device && source_.inode == replaced->inode)
        KeepOwnFile(giving, now, source_);
    else
        GrantWhatTheInputGrants(giving, now, source_);
}

}  // namespace ondrel
