#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "LinkReach.h"

namespace ondrel {
namespace {

// Lengths are signed 32-bit values in this design: anything larger is refused.
constexpr std::int64_t LargestFile = INT32_MAX;

}  // namespace

InputFile::InputFile(const Folder& folder, const std::string& name) : fd_(-1) {
    if (!folder.IsOpen() || name.empty()) return;
    // Non-blocking, so that a FIFO named like a subtitle cannot hang the open.
    constexpr int Flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    fd_ = ::openat(folder.Fd(), name.c_str(), Flags | O_NOFOLLOW);
    if (fd_ >= 0 || errno != ELOOP) return;
    // A link, followed; where it leads is looked at again after the open,
    // and anything but the file opened counts as closed to others.
    fd_ = ::openat(folder.Fd(), name.c_str(), Flags);
    linkedPastClosedFolder_ = fd_ >= 0 && !LinkedFileIsReachedAsItsFolder(folder.Fd(), name, fd_);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t InputFile::RegularFileLength() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    if (info.st_size > LargestFile) return -1;
    return info.st_size;
}

FileFacts InputFile::Source() const {
    FileFacts facts = FactsOf(fd_);
    facts.ownerOnly = facts.ownerOnly || linkedPastClosedFolder_;
    return facts;
}

std::int64_t InputFile::ReadAt(void* buffer, std::size_t count, std::int64_t offset) const {
    std::size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < count) {
        const ssize_t n = ::pread(fd_, bytes + done, count - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;  // the file shrank meanwhile
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

}  // namespace ondrel
