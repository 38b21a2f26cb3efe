/*
 * Owns a folder's descriptor from open to close, and reads an open file's facts through the file's
 * own descriptor.
 */
#include "Folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <utility>

#include "PathParts.h"

namespace ondrel {

// A failed open leaves -1, which IsOpen reports.
Folder::Folder(const std::string& path) : fd_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

Folder Folder::Of(const std::string& filePath) {
    return Folder(FolderOf(filePath));
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

// Leaves -1 behind, so the moved-from destructor does not close the descriptor too.
Folder::Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileFacts FactsOf(int fd) {
    FileFacts source;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return source;
    // Drops the file type, setuid, setgid and sticky bits: 0104755 becomes 0755.
    source.mode = info.st_mode & 0777;
    source.uid = info.st_uid;
    source.gid = info.st_gid;
    source.device = info.st_dev;
    source.inode = info.st_ino;
    char acl[512];
    const ssize_t size = ::fgetxattr(fd, "system.posix_acl_access", acl, sizeof acl);
    if (size > 0) source.acl.assign(acl, static_cast<std::size_t>(size));
    return source;
}

}  // namespace ondrel
