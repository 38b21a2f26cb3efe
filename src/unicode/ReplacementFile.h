#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondrel {

// A new content for a file, written to a hidden temporary file beside it and
// renamed over it only once it is complete and on disk. Until Commit()
// succeeds the file at the path is untouched; a ReplacementFile destroyed
// without a successful Commit() removes its temporary file.
//
// A killed process can leave the temporary file behind: it is hidden and
// named after its target (".Film.srt.ondrel-XXXXXX.tmp").
class ReplacementFile {
public:
    explicit ReplacementFile(std::string path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Fails for an existing target that is not a regular file or that the
    // user may not write, and where no file can be created beside it.
    bool Open();
    bool Write(std::string_view bytes);
    // Flushes, gives the new file the old one's permission bits (and owner,
    // where allowed) and renames it over the target.
    bool Commit();

private:
    void Discard();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    std::size_t written_ = 0;
    std::size_t flushed_ = 0;
    bool hadTarget_ = false;
    unsigned targetMode_ = 0;
    unsigned targetUid_ = 0;
    unsigned targetGid_ = 0;
};

}  // namespace ondrel
