#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel {

// Who may read, write and run a file: its owner, its group and everyone
// else, and where it has a POSIX ACL, named users and groups under a mask.
// Permissions are the three bits rwx (4, 2, 1).
struct AccessList {
    struct Named {
        unsigned id;
        unsigned perm;
    };
    unsigned owner = 0;
    unsigned group = 0;  // the owning group's entry, before the mask
    unsigned other = 0;
    std::optional<unsigned> mask;
    std::vector<Named> users;   // by id, each once
    std::vector<Named> groups;  // by id, each once

    // A file's permission bits as a list of three entries.
    static AccessList FromMode(unsigned mode);
    // The value of a system.posix_acl_access attribute; none for a value
    // that is not one.
    static std::optional<AccessList> FromAttribute(std::string_view value);
    // That attribute's value: version 2, entries in the kernel's order,
    // little-endian.
    std::string ToAttribute() const;

    // The permission bits that stand for it: the mask in the group's place
    // where there is one, as stat shows them.
    unsigned Mode() const;
    // What an entry of the group class really grants.
    unsigned Effective(unsigned perm) const { return perm & mask.value_or(7); }
};

}  // namespace ondrel
