#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ondrel {

// A new content for a file, written beside it and renamed over it only once
// it is complete and on disk. Until Commit() succeeds the file at the path is
// untouched; a ReplacementFile destroyed without a successful Commit() leaves
// nothing behind.
//
// Where the file system allows it, the content is written to an unnamed file
// (O_TMPFILE) that gets a name only for the rename, so that not even SIGKILL
// leaves a partial file. Elsewhere it goes to a hidden temporary file named
// after its target (".Film.srt.ondrel-XXXXXX.tmp"), which SIGTERM, SIGINT and
// SIGHUP remove before the program ends; only SIGKILL or a crash can leave it.
class ReplacementFile {
public:
    // A file created where there was none gets `newFileMode` (default 0666),
    // masked by the umask; a replaced file keeps its own.
    explicit ReplacementFile(std::string path, std::optional<unsigned> newFileMode = std::nullopt);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Fails for an existing target that is not a regular file or that the
    // user may not write, and where no file can be created beside it.
    bool Open();
    bool Write(std::string_view bytes);
    // Flushes, gives the new file what the user set on the old one (owner or
    // at least group, permission bits, extended attributes and ACLs, each
    // where the file system allows) and renames it over the target.
    bool Commit();

    // Whether the content is being written to an unnamed file.
    bool IsUnnamed() const { return unnamed_; }

private:
    bool OpenUnnamed(const std::string& folder);
    bool OpenNamed(const std::string& folder);
    bool LinkUnnamed(const std::string& folder);
    void KeepWhatTheUserSet();
    void Discard();

    std::string path_;
    unsigned createMode_;
    std::string tempPath_;  // the temporary file's name, while it has one
    int fd_ = -1;
    bool unnamed_ = false;
    std::size_t written_ = 0;
    std::size_t flushed_ = 0;
    bool hadTarget_ = false;
    unsigned targetMode_ = 0;
    unsigned targetUid_ = 0;
    unsigned targetGid_ = 0;
};

}  // namespace ondrel
