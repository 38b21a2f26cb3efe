#include "OutputAccess.h"

namespace ondrel {

unsigned GrantedToEveryMemberOf(const AccessList& input, unsigned inputGid, unsigned gid) {
    if (gid == inputGid) return input.Effective(input.group);
    for (const AccessList::Named& entry : input.groups)
        if (entry.id == gid) return input.Effective(entry.perm);
    // A member may be in no other group of the list (the others' entry
    // decides), or in any one of them (only that entry does).
    unsigned granted = input.other & input.Effective(input.group);
    for (const AccessList::Named& entry : input.groups) granted &= input.Effective(entry.perm);
    return granted;
}

AccessList ForGroup(const AccessList& input, unsigned inputGid, unsigned gid) {
    AccessList access = input;
    if (gid == inputGid) return access;
    access.group = GrantedToEveryMemberOf(input, inputGid, gid);
    access.other &= input.Effective(input.group);
    return access;
}

AccessList NoMoreThanBits(AccessList access, unsigned mode) {
    access.owner &= (mode >> 6) & 7;
    if (access.mask)
        *access.mask &= (mode >> 3) & 7;
    else
        access.group &= (mode >> 3) & 7;
    access.other &= mode & 7;
    return access;
}

AccessList OwnerOnly(const AccessList& access) {
    AccessList own;
    own.owner = access.owner;
    return own;
}

AccessList BitsWithin(const AccessList& access) {
    // Named users and members of named groups fall to the group's or the
    // others' bits: those are no more than any named entry grants.
    unsigned floor = 7;
    for (const AccessList::Named& entry : access.users) floor &= access.Effective(entry.perm);
    for (const AccessList::Named& entry : access.groups) floor &= access.Effective(entry.perm);
    AccessList bits;
    bits.owner = access.owner;
    bits.group = access.Effective(access.group) & floor;
    bits.other = access.other & floor;
    return bits;
}

}  // namespace ondrel
