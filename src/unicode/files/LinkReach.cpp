#include "LinkReach.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "AccessList.h"
#include "PathParts.h"

namespace ondrel {
namespace {

// Links followed, as the kernel's own limit.
constexpr int MostLinks = 40;
// Folders climbed, far beyond any real depth.
constexpr int MostFolders = 4096;

using Identity = std::pair<std::uint64_t, std::uint64_t>;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

Descriptor OpenFolderAt(int at, const std::string& path) {
    return Descriptor(::openat(at, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool IdentityOf(int fd, Identity& identity) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return true;
}

// A folder's ACL. The kernel takes no attribute calls on a path
// descriptor: through the folder opened for reading, else, where the user
// may not read it, through /proc.
ssize_t FolderAcl(int fd, char* buffer, std::size_t size) {
    const Descriptor readable(::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.Fd() >= 0) return ::fgetxattr(readable.Fd(), "system.posix_acl_access", buffer, size);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::getxattr(self.c_str(), "system.posix_acl_access", buffer, size);
}

bool EveryoneMaySearch(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || (info.st_mode & 0111) != 0111) return false;
    std::vector<char> acl(4096);
    ssize_t got = FolderAcl(fd, acl.data(), acl.size());
    if (got < 0 && errno == ERANGE) {
        acl.resize(1 << 16);
        got = FolderAcl(fd, acl.data(), acl.size());
    }
    if (got < 0) return errno == ENODATA || errno == EOPNOTSUPP;
    const auto list = AccessList::FromAttribute(std::string_view(acl.data(), static_cast<std::size_t>(got)));
    if (!list) return false;
    // The bits checked the owner, the mask and the others already.
    if (!(list->Effective(list->group) & 1)) return false;
    for (const AccessList::Named& entry : list->users)
        if (!(list->Effective(entry.perm) & 1)) return false;
    for (const AccessList::Named& entry : list->groups)
        if (!(list->Effective(entry.perm) & 1)) return false;
    return true;
}

// The folder itself and those above it, as far as they can be climbed.
std::set<Identity> FoldersUpFrom(int folder) {
    std::set<Identity> seen;
    Descriptor at(OpenFolderAt(folder, "."));
    for (int depth = 0; at.Fd() >= 0 && depth < MostFolders; ++depth) {
        Identity identity;
        if (!IdentityOf(at.Fd(), identity) || !seen.insert(identity).second) break;
        at = OpenFolderAt(at.Fd(), "..");
    }
    return seen;
}

}  // namespace

bool LinkedFileIsReachedAsItsFolder(int folder, const std::string& name, int file) {
    Identity opened;
    if (!IdentityOf(file, opened)) return false;
    // The folder that holds the file the links lead to, by following them
    // one at a time.
    Descriptor at(OpenFolderAt(folder, "."));
    std::string step = name;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (at.Fd() < 0 || step.empty() || ::fstatat(at.Fd(), step.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (!S_ISLNK(info.st_mode)) {
            if (Identity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)} !=
                opened)
                return false;  // not the file that was opened
            break;
        }
        if (links == MostLinks) return false;
        std::string target(4096, '\0');
        const ssize_t size = ::readlinkat(at.Fd(), step.c_str(), target.data(), target.size());
        if (size <= 0 || static_cast<std::size_t>(size) == target.size()) return false;
        target.resize(static_cast<std::size_t>(size));
        at = OpenFolderAt(target.starts_with('/') ? AT_FDCWD : at.Fd(), FolderOf(target));
        step = NameOf(target);
    }
    // Up from there to the first folder that is also on the way to the
    // output's: above it, both are reached alike.
    const std::set<Identity> shared = FoldersUpFrom(folder);
    for (int depth = 0; depth < MostFolders; ++depth) {
        Identity identity;
        if (at.Fd() < 0 || !IdentityOf(at.Fd(), identity)) return false;
        if (shared.contains(identity)) return true;
        if (!EveryoneMaySearch(at.Fd())) return false;
        Descriptor up(OpenFolderAt(at.Fd(), ".."));
        Identity above;
        if (up.Fd() < 0 || !IdentityOf(up.Fd(), above) || above == identity) return false;
        at = std::move(up);
    }
    return false;
}

}  // namespace ondrel
