#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Folder.h"

namespace ondrel {

// A file opened for reading, by its name in a folder held open. A link is
// followed; what the file it leads to is open to is then judged as reached
// from that folder (see LinkedFileIsReachedAsItsFolder).
class InputFile {
public:
    InputFile(const Folder& folder, const std::string& name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The length of a regular file that this design can hold, else -1.
    std::int64_t RegularFileLength() const;

    FileFacts Source() const;

    // Reads up to `count` bytes at `offset`; the number read, or -1.
    std::int64_t ReadAt(void* buffer, std::size_t count, std::int64_t offset) const;

private:
    int fd_;
    bool linkedPastClosedFolder_ = false;
};

}  // namespace ondrel
