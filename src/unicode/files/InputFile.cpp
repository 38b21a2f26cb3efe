#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ondrel {
namespace {

// Lengths are signed 32-bit values in this design: anything larger is refused.
constexpr std::int64_t LargestFile = INT32_MAX;

}  // namespace

InputFile::InputFile(const Folder& folder, const std::string& name)
    // Non-blocking, so that a FIFO named like a subtitle cannot hang the open.
    : fd_(folder.IsOpen() && !name.empty()
              ? ::openat(folder.Fd(), name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)
              : -1) {}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t InputFile::RegularFileLength() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    if (info.st_size > LargestFile) return -1;
    return info.st_size;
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
