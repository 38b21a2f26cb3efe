#include "unicode/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace ondrel {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomTag() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string tag(6, 'x');
    for (char& c : tag) c = Letters[generator() % (sizeof Letters - 1)];
    return tag;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string path) : path_(std::move(path)) {}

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

    const std::string folder = FolderOf(path_);
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tag = RandomTag();
        std::string candidate = prefix + "." + NameOf(path_) + ".ondrel-" + tag + ".tmp";
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ENAMETOOLONG) {
            candidate = prefix + ".ondrel-" + tag + ".tmp";
            fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        }
        if (fd >= 0) {
            fd_ = fd;
            tempPath_ = std::move(candidate);
            return true;
        }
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

bool ReplacementFile::Commit() {
    if (fd_ < 0) return false;
    if (hadTarget_) {
        // Keep who may read the subtitle; a change of owner is allowed to fail.
        if (::fchown(fd_, targetUid_, targetGid_) != 0) {
        }
        if (::fchmod(fd_, targetMode_) != 0) return false;
    }
    if (::fsync(fd_) != 0) return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return false;
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return false;
    // The folder is not flushed: a crash may undo the rename, which leaves
    // the old file whole.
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
}

}  // namespace ondrel
