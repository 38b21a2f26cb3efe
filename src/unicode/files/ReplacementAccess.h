#pragma once

#include <optional>
#include <string>

#include "Folder.h"

namespace ondrel {

// Who may use the new content of a replacement made from a source file,
// and what it keeps of the file it replaces: given once the content is
// complete, just before it takes its name. It is open to no one the source
// was not open to. Over the source itself (in place) the file keeps what it
// had; a new file gets the source's ACL (or bits) and write for its owner,
// under the umask; over another file, see GrantWhatTheInputGrants. The
// content matters more than these: whatever the file system or the user's
// rights refuse is left as it is, never more open than the file was
// created (its owner's alone).
class ReplacementAccess {
public:
    explicit ReplacementAccess(const FileFacts& source) : source_(source) {}

    // Gives `fd`, the new content about to take `name` in `folder`, its
    // owner, group, ACL, bits and extended attributes; `replaced` is the
    // file at the name as last examined (its ACL not read), none for a new
    // file.
    void GiveTo(int fd, int folder, const std::string& name, const std::optional<FileFacts>& replaced) const;

private:
    FileFacts source_;
};

}  // namespace ondrel
