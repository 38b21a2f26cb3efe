/*
 * Holds a folder open through a descriptor closed on destruction, and gathers an open file's
 * permission bits, owner, identity and ACL from its descriptor, so that no path is looked up
 * twice.
 */
#include "Folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "PathParts.h"

namespace ondrel {

Folder::Folder(const std::string& path) : fd_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

Folder Folder::Of(const std::string& filePath) {
    return Folder(FolderOf(filePath));
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left at -1, which its destructor skips, so the descriptor is closed once.
Folder::Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileFacts FactsOf(int fd) {
    FileFacts source;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return source;
    // Drops the file type and the set-user-ID, set-group-ID and sticky bits.
    source.mode = info.st_mode & 0777;
    source.uid = info.st_uid;
    source.gid = info.st_gid;
    source.device = info.st_dev;
    source.inode = info.st_ino;
    // Asked for its size first: a long list must not pass for none.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0);
        if (size < 0) {
            // No ACL, or a file system without them, leaves the mode to decide; other errors leave
            // access unknown.
            source.ownerOnly = errno != ENODATA && errno != EOPNOTSUPP;
            return source;
        }
        source.acl.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, "system.posix_acl_access", source.acl.data(), source.acl.size());
        if (got >= 0) {
            // The list may have shrunk between the two calls.
            source.acl.resize(static_cast<std::size_t>(got));
            return source;
        }
        if (errno != ERANGE) break;  // else it grew meanwhile
    }
    source.acl.clear();
    source.ownerOnly = true;
    return source;
}

}  // namespace ondrel
