#pragma once

#include <cstdint>
#include <string>

namespace ondrel {

// A folder held open by descriptor (O_PATH). Every step done through it,
// from opening the input to renaming the output, happens in the folder that
// was opened, whatever is put under its name meanwhile.
class Folder {
public:
    explicit Folder(const std::string& path);
    // The folder of a file's path ("." for a bare name).
    static Folder Of(const std::string& filePath);
    ~Folder();
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&&) = delete;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

private:
    int fd_;
};

// What a file is, for whom it is open: the new file made from one is open
// to no one it was not open to.
struct FileFacts {
    unsigned mode = 0;  // permission bits
    unsigned uid = 0;
    unsigned gid = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string acl;  // its system.posix_acl_access, empty for none
    // Whom it is open to is not known: reached through a link past a folder
    // that not everyone may search, or an ACL that could not be read. What
    // is made from it is its maker's alone.
    bool ownerOnly = false;
};

// Of an open file.
FileFacts FactsOf(int fd);

}  // namespace ondrel
