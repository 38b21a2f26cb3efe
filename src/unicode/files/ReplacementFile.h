#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Folder.h"

namespace ondrel {

// A new content for a file, written beside it and renamed over it only once
// it is complete and on disk. Until Commit() succeeds the file at the path is
// untouched; a ReplacementFile destroyed without a successful Commit() leaves
// nothing behind. Every step happens in one folder, held by descriptor.
//
// Where the file system allows it, the content is written to an unnamed file
// (O_TMPFILE). A new file is then linked straight to its name; a replaced
// one gets a hidden name (".Film.srt.ondrel-XXXXXX.tmp") only for the
// rename. Elsewhere, and where the unnamed file cannot be linked (no /proc),
// the content goes to such a hidden file, which SIGTERM, SIGINT and SIGHUP
// remove before the program ends; only SIGKILL or a crash can leave it.
class ReplacementFile {
public:
    // `name` in `folder`, which must outlive the replacement. The new
    // content is open to no one the source file was not open to: a new file
    // gets the source's bits and write for its owner, under the umask.
    ReplacementFile(const Folder& folder, std::string name, const FileFacts& source);
    // A file made from no other: a new one gets `newFileMode` (default 0666)
    // under the umask; a replaced one keeps what it had.
    explicit ReplacementFile(const std::string& path, std::optional<unsigned> newFileMode = std::nullopt);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Fails for an existing target that is not a regular file or that the
    // user may not write (root included: a file without any write bit), and
    // where no file can be created beside it.
    bool Open();
    bool Write(std::string_view bytes);
    // Flushes, gives the new file what it may keep of the old one (see
    // KeepWhatTheUserSet) and puts it under the target's name.
    bool Commit();

    // Whether the content is being written to an unnamed file.

private:
    bool OpenUnnamed();
    bool OpenNamed();
    bool LinkUnnamed();
    bool CopyToNamed();
    void KeepWhatTheUserSet();
    void KeepGroup(unsigned mode);
    void Discard();

    std::optional<Folder> ownFolder_;
    int dir_;
    std::string name_;
    std::optional<FileFacts> source_;
    unsigned createMode_;
    std::string tempName_;  // the temporary file's name in the folder, while it has one
    int fd_ = -1;
    bool unnamed_ = false;
    std::optional<FileFacts> target_;  // the file replaced, its ACL not read
};

}  // namespace ondrel
