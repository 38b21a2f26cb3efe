/*
 * Turns POSIX access lists from mode bits or from the binary value of an extended attribute into
 * an AccessList, and back again. FromAttribute takes a value entry by entry and yields nullopt as
 * soon as one part breaks the format. ToAttribute writes the entries in rising tag order, the
 * named ones sorted by id on copies, so the list itself keeps its order. The optional mask links
 * the two outputs: it limits the named entries in the attribute and takes the group's place in
 * Mode.
 */
#include "AccessList.h"

#include <algorithm>
#include <cstdint>

namespace ondrel {
namespace {

// The attribute's layout (linux/posix_acl_xattr.h): a 32-bit version, then
// 8-byte entries of tag, permission and id.
constexpr std::uint32_t Version = 2;
constexpr std::size_t HeaderSize = 4, EntrySize = 8;
constexpr unsigned UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20;
constexpr std::uint32_t NoId = 0xFFFFFFFF;

// Shifts make the result independent of the host's byte order. Nothing is checked here: the caller
// keeps at + size within bytes, and size at most 4.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void PutLittle(std::string& out, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutEntry(std::string& out, unsigned tag, unsigned perm, std::uint32_t id) {
    PutLittle(out, tag, 2);
    // Higher bits are dropped, since FromAttribute refuses a permission above 7.
    PutLittle(out, perm & 7, 2);
    PutLittle(out, id, 4);
}

// Adds or narrows a named entry: a list read twice for one id grants the
// less of the two.
void AddNamed(std::vector<AccessList::Named>& entries, unsigned id, unsigned perm) {
    for (AccessList::Named& entry : entries) {
        if (entry.id == id) {
            // Permissions 6 and then 5 for one id leave 4.
            entry.perm &= perm;
            return;
        }
    }
    entries.push_back({id, perm});
}

}  // namespace

// 0640 gives owner 6, group 4, other 0; bits above 0777 are ignored.
AccessList AccessList::FromMode(unsigned mode) {
    AccessList list;
    list.owner = (mode >> 6) & 7;
    list.group = (mode >> 3) & 7;
    list.other = mode & 7;
    return list;
}

std::optional<AccessList> AccessList::FromAttribute(std::string_view value) {
    // Must come before any Little call. 28 bytes pass as a header and three entries, 30 do not.
    if (value.size() < HeaderSize || (value.size() - HeaderSize) % EntrySize != 0) return std::nullopt;
    if (Little(value, 0, 4) != Version) return std::nullopt;
    AccessList list;
    unsigned seen = 0;
    for (std::size_t at = HeaderSize; at < value.size(); at += EntrySize) {
        const unsigned tag = Little(value, at, 2), perm = Little(value, at + 2, 2);
        const std::uint32_t id = Little(value, at + 4, 4);
        if (perm > 7) return std::nullopt;
        switch (tag) {
            case UserObj:
                list.owner = perm;
                break;
            case User:
                AddNamed(list.users, id, perm);
                break;
            case GroupObj:
                list.group = perm;
                break;
            case Group:
                AddNamed(list.groups, id, perm);
                break;
            case Mask:
                list.mask = perm;
                break;
            case Other:
                list.other = perm;
                break;
            default:
                return std::nullopt;
        }
        // Each tag is a bit of its own, so seen gathers the kinds met in whatever order they come.
        seen |= tag;
    }
    // The three entries that every list has; a named one needs the mask.
    constexpr unsigned Required = UserObj | GroupObj | Other;
    if ((seen & Required) != Required) return std::nullopt;
    if ((!list.users.empty() || !list.groups.empty()) && !list.mask) return std::nullopt;
    return list;
}

std::string AccessList::ToAttribute() const {
    std::vector<Named> sortedUsers = users, sortedGroups = groups;
    const auto byId = [](const Named& a, const Named& b) { return a.id < b.id; };
    std::sort(sortedUsers.begin(), sortedUsers.end(), byId);
    std::sort(sortedGroups.begin(), sortedGroups.end(), byId);
    std::string out;
    PutLittle(out, Version, 4);
    PutEntry(out, UserObj, owner, NoId);
    for (const Named& entry : sortedUsers) PutEntry(out, User, entry.perm, entry.id);
    PutEntry(out, GroupObj, group, NoId);
    for (const Named& entry : sortedGroups) PutEntry(out, Group, entry.perm, entry.id);
    // Named entries need a mask; one that grants them all changes nothing.
    if (mask || !users.empty() || !groups.empty()) {
        // The union of all that the mask limits: group 4 and a user with 2 give 6.
        unsigned all = group;
        for (const Named& entry : users) all |= entry.perm;
        for (const Named& entry : groups) all |= entry.perm;
        PutEntry(out, Mask, mask.value_or(all), NoId);
    }
    PutEntry(out, Other, other, NoId);
    return out;
}

unsigned AccessList::Mode() const {
    // Owner 7, group 5, mask 4 and other 0 give 0740, so the group's own 5 can't be had back from
    // the mode.
    return (owner & 7) << 6 | (mask.value_or(group) & 7) << 3 | (other & 7);
}

}  // namespace ondrel
