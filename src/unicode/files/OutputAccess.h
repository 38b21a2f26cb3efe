#pragma once

#include "AccessList.h"

namespace ondrel {

// Who may use new content made from an input: never anyone the input did
// not grant it to. The new file's owner is whoever writes it, who could read
// the input; everyone else is judged by the input's list.

// What the input grants every member of `gid` whom no named user entry
// decides for: the group's own entry where it is the input's group or is
// named, else what no match in the group class can take away from them
// (a member of a group entry that grants nothing gets nothing, not the
// others' bits).
unsigned GrantedToEveryMemberOf(const AccessList& input, unsigned inputGid, unsigned gid);

// The input's list for a file whose group is `gid`: named users and groups,
// mask and entries that grant nothing kept as they are; another group gets
// what GrantedToEveryMemberOf gives it, and everyone else no more than the
// input's group had, as members of that group fall to the others' entry
// now.
AccessList ForGroup(const AccessList& input, unsigned inputGid, unsigned gid);

// Each class no more than the bits of `mode` give it: the owner, the group
// class (through the mask where there is one) and everyone else.
AccessList NoMoreThanBits(AccessList access, unsigned mode);

// Its owner's alone.
AccessList OwnerOnly(const AccessList& access);

// The permission bits, without named entries, that grant nobody more than
// the list does: for a file system that keeps no ACLs.
AccessList BitsWithin(const AccessList& access);

}  // namespace ondrel
