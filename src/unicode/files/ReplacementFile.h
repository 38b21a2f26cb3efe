#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Folder.h"
#include "ReplacementAccess.h"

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
// remove before the program ends (SignalCleanup); only SIGKILL or a crash
// can leave it.
//
// Either file is created open to its owner alone, and gets its final owner,
// group, bits and ACL (ReplacementAccess) only when it is complete, just
// before its link or rename.
class ReplacementFile {
public:
    // `name` in `folder`, which must outlive the replacement; the new
    // content is open to no one the source file was not open to.
    ReplacementFile(const Folder& folder, std::string name, const FileFacts& source);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Fails for an existing target that is neither a regular file nor a
    // link (which the new file replaces), or that the user may not write
    // (root included: a file without any write bit), and where no file can
    // be created beside it.
    bool Open();
    bool Write(std::string_view bytes);
    // Flushes, gives the new file who may use it and what it keeps of the
    // old one (ReplacementAccess) and puts it under the target's name. The refusals of
    // Open() are checked again on what is at the name then, and once more
    // just before the rename. Once the content is under its name, the
    // replacement is done.
    bool Commit();

private:
    // What is at the name: nothing (or a link), else the file to replace;
    // false where Open() would refuse it.
    bool ExamineTarget(std::optional<FileFacts>& found) const;
    bool OpenUnnamed();
    bool OpenNamed();
    bool LinkUnnamed();
    bool CopyToNamed();
    void Discard();

    int dir_;
    std::string name_;
    ReplacementAccess access_;
    std::string tempName_;  // the temporary file's name in the folder, while it has one
    int fd_ = -1;
    bool unnamed_ = false;
    bool linkedToName_ = false;        // the unnamed file took the name itself
    std::optional<FileFacts> target_;  // the file replaced, its ACL not read
};

}  // namespace ondrel
