// A file's access list: read and written in the kernel's own format, and
// the rule that gives new content its list never opening it to anyone the
// input's list did not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "AccessList.h"
#include "OutputAccess.h"
#include "support/CaseRows.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::TempFolder;
using test::WriteBytes;

constexpr const char* AclName = "system.posix_acl_access";

std::string KernelAcl(const std::string& path) {
    std::string value(4096, '\0');
    const ssize_t got = ::getxattr(path.c_str(), AclName, value.data(), value.size());
    value.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return value;
}

struct FormatRow {
    const char* name;
    const char* acl;  // setfacl --set
};

void PrintTo(const FormatRow& row, std::ostream* os) {
    *os << row.name;
}

class AccessListFormat : public ::testing::TestWithParam<FormatRow> {};

// What setfacl had the kernel store is read, and written back to the same
// bytes, which the kernel takes as the same list.
TEST_P(AccessListFormat, ReadsAndWritesWhatTheKernelStores) {
    if (std::system("command -v setfacl >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs setfacl";
    TempFolder folder;
    const std::string file = (folder / "Film.srt").string(), other = (folder / "Other.srt").string();
    WriteBytes(file, "x");
    WriteBytes(other, "x");
    if (std::system(
            ("setfacl --set '" + std::string(GetParam().acl) + "' " + file + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no ACLs on " << folder.path();
    const std::string stored = KernelAcl(file);
    ASSERT_FALSE(stored.empty());
    const auto list = AccessList::FromAttribute(stored);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ToAttribute(), stored);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(list->Mode(), info.st_mode & 0777);

    const std::string written = list->ToAttribute();
    ASSERT_EQ(::setxattr(other.c_str(), AclName, written.data(), written.size(), 0), 0);
    EXPECT_EQ(KernelAcl(other), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AccessListFormat,
    ::testing::Values(FormatRow{"named users out of order", "u::rw,u:41003:r,u:41001:rw,g::r,m::rw,o::-"},
                      FormatRow{"named groups and a narrow mask",
                                "u::rwx,g::rx,g:41011:-,g:41010:rwx,m::r,o::r"},
                      FormatRow{"a mask without named entries", "u::rw,g::rw,m::r,o::-"}),
    test::RowName);

// The kernel's decision (posix_acl_permission): the owner's entry, else a
// named user's under the mask, else any group entry of the user's groups
// that grants it (a match that grants nothing refuses), else the others'.
bool Allows(const AccessList& list, unsigned owner, unsigned ownerGroup, unsigned uid,
            const std::vector<unsigned>& groups, unsigned bit) {
    if (uid == owner) return list.owner & bit;
    for (const AccessList::Named& entry : list.users)
        if (entry.id == uid) return list.Effective(entry.perm) & bit;
    const auto member = [&](unsigned gid) {
        return std::find(groups.begin(), groups.end(), gid) != groups.end();
    };
    bool matched = false;
    if (member(ownerGroup)) {
        matched = true;
        if (list.Effective(list.group) & bit) return true;
    }
    for (const AccessList::Named& entry : list.groups) {
        if (!member(entry.id)) continue;
        matched = true;
        if (list.Effective(entry.perm) & bit) return true;
    }
    return !matched && (list.other & bit);
}

AccessList RandomList(std::mt19937& random) {
    std::uniform_int_distribution<unsigned> perm(0, 7), coin(0, 1);
    AccessList list;
    list.owner = perm(random);
    list.group = perm(random);
    list.other = perm(random);
    for (unsigned uid : {2u, 3u})
        if (coin(random)) list.users.push_back({uid, perm(random)});
    for (unsigned gid : {10u, 11u, 12u})
        if (coin(random)) list.groups.push_back({gid, perm(random)});
    if (!list.users.empty() || !list.groups.empty() || coin(random)) list.mask = perm(random);
    return list;
}

// Every user but the owner (1) in every set of the groups 10, 11 and 12:
// the new content's list, for any group it ends in, and the bits that stand
// for it without ACLs, grant none of them anything the input's did not;
// in the input's own group the list is the input's.
TEST(OutputAccess, NeverGrantsWhatTheInputDidNot) {
    std::mt19937 random(29);
    const std::vector<unsigned> gids = {10, 11, 12};
    for (int round = 0; round < 4000; ++round) {
        const AccessList input = RandomList(random);
        const unsigned inputGid = gids[round % 3];
        for (const unsigned gid : gids) {
            const AccessList output = ForGroup(input, inputGid, gid);
            const AccessList bits = BitsWithin(output);
            ASSERT_TRUE(bits.users.empty() && bits.groups.empty() && !bits.mask);
            for (const unsigned uid : {2u, 3u, 4u}) {
                for (unsigned set = 0; set < 8; ++set) {
                    std::vector<unsigned> groups;
                    for (unsigned i = 0; i < 3; ++i)
                        if (set & (1u << i)) groups.push_back(gids[i]);
                    for (const unsigned bit : {4u, 2u, 1u}) {
                        const bool before = Allows(input, 1, inputGid, uid, groups, bit);
                        const bool after = Allows(output, 1, gid, uid, groups, bit);
                        ASSERT_FALSE(after && !before)
                            << "round " << round << " user " << uid << " set " << set;
                        ASSERT_FALSE(Allows(bits, 1, gid, uid, groups, bit) && !before)
                            << "round " << round << " bits, user " << uid << " set " << set;
                        if (gid == inputGid) {
                            ASSERT_EQ(after, before) << "round " << round;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace ondrel
