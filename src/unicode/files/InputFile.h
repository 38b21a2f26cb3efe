#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Folder.h"

namespace ondrel {

// A file opened for reading, by its name in a folder held open.
class InputFile {
public:
    InputFile(const Folder& folder, const std::string& name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The length of a regular file that this design can hold, else -1.
    std::int64_t RegularFileLength() const;

    FileFacts Source() const { return FactsOf(fd_); }

    // Reads up to `count` bytes at `offset`; the number read, or -1.
    std::int64_t ReadAt(void* buffer, std::size_t count, std::int64_t offset) const;

private:
    int fd_;
};

}  // namespace ondrel
