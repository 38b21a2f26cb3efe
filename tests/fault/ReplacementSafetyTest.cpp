// Whom a replaced or new output is open to, where it is written when its
// folder is swapped, and how it is written without /proc.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "fault/FaultSupport.h"
#include "support/RunProgram.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::CanRead;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const std::string Ansi = test::SampleAnsi;
const std::string Utf8 = test::SampleUtf8;

using namespace test::accounts;

struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

void Own(const fs::path& path, unsigned uid, unsigned gid, unsigned mode) {
    ASSERT_EQ(::lchown(path.c_str(), uid, gid), 0) << path;
    if (!fs::is_symlink(path)) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }
}

// Over another user's older output, the new content stays as private as
// its input; in place a file keeps what it had.
struct OwnerCase {
    const char* name;
    unsigned folderUid, folderGid, folderMode;
    unsigned inputUid, inputGid, inputMode;
    bool inputIsLink;                           // the input is a link to a private file beside the folder
    const char* code;                           // "overw" converts in place
    unsigned outputUid, outputGid, outputMode;  // the older output (not in place)
    unsigned runUid, runGid;
    std::vector<unsigned> runGroups;
    unsigned outsiderUid;  // who must not read the result unless expected
    std::vector<unsigned> outsiderGroups;
    bool outsiderReads;
    unsigned expectedUid, expectedMode;
    bool olderOutput = true;  // else the output is new (not in place)
    std::optional<unsigned> expectedGid{};
};

void PrintTo(const OwnerCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnerRule : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerRule, NewContentIsOpenToNoOneTheInputWasNot) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make up users' files";
    const OwnerCase& c = GetParam();
    TempFolder scratch;
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path folder = scratch / "subs";
    fs::create_directory(folder);
    Own(folder, c.folderUid, c.folderGid, c.folderMode);
    const fs::path input = folder / "Film.srt";
    const bool inPlace = std::string(c.code) == "overw";
    const fs::path output = inPlace ? input : folder / (std::string("Film.") + c.code + ".srt");
    if (c.inputIsLink) {
        const fs::path secret = scratch / "secret";
        WriteBytes(secret, Ansi);
        Own(secret, c.inputUid, c.inputGid, c.inputMode);
        fs::create_symlink(secret, input);
        Own(input, c.outputUid, c.outputGid, 0);
    } else {
        WriteBytes(input, Ansi);
        Own(input, c.inputUid, c.inputGid, c.inputMode);
    }
    if (!inPlace && c.olderOutput) {
        WriteBytes(output, "");
        Own(output, c.outputUid, c.outputGid, c.outputMode);
    }

    test::RunOptions options;
    options.userId = c.runUid;
    options.groupId = c.runGid;
    options.groups = c.runGroups;
    const test::RunResult run =
        test::RunProgram(test::Program, {input.string() + " /lang=" + c.code}, options);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(ReadBytes(output), Utf8);
    const struct stat result = StatOf(output);
    EXPECT_EQ(result.st_uid, c.expectedUid);
    EXPECT_EQ(result.st_mode & 07777, c.expectedMode);
    if (c.expectedGid) {
        EXPECT_EQ(result.st_gid, *c.expectedGid);
    }
    EXPECT_EQ(CanRead(output, c.outsiderUid, c.outsiderGroups), c.outsiderReads);
    EXPECT_EQ(test::TemporaryFiles(folder), std::vector<std::string>{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerRule,
    ::testing::Values(
        // root's private file over the empty output that carol laid in sticky /tmp
        OwnerCase{"RootsSecretInStickyFolder", Root, Root, 01777, Root, Root, 0600, false, "de_DE", Carol, Carol,
                  0600, Root, Root, {}, Carol, {Carol}, false, Root, 0600u},
        // carol's link to a private file of root's, and her empty output: the
        // output is as private as the file, in its group
        OwnerCase{"LinkToAPrivateFile", Carol, Carol, 0755, Root, 42, 0640, true, "de_DE", Carol, Carol, 0644,
                  Root, Root, {}, Carol, {Carol}, false, Root, 0640u},
        // alice's private diary over bob's older output in their group folder
        OwnerCase{"PrivateFileInGroupFolder", Root, Team, 02775, Alice, Alice, 0600, false, "de_DE", Bob, Team,
                  0664, Alice, Alice, {Team}, Bob, {Bob, Team}, false, Alice, 0600u},
        // alice's file, readable by her own group, over bob's output in the
        // group folder: the team gets no read that the file did not give it
        OwnerCase{"GroupReadableFileInGroupFolder", Root, Team, 02775, Alice, Alice, 0640, false, "de_DE", Bob, Team,
                  0664, Alice, Alice, {Team}, Bob, {Bob, Team}, false, Alice, 0640u},
        // the same as a new output, which takes the folder's group
        OwnerCase{"GroupReadableFileAsNewOutput", Root, Team, 02775, Alice, Alice, 0640, false, "de_DE", 0, 0, 0,
                  Alice, Alice, {Team}, Bob, {Bob, Team}, false, Alice, 0640u, false},
        // carol's file of a group she is not in, over bob's output: she cannot
        // give it that group, and the team loses the read
        OwnerCase{"FileOfAnotherGroupInGroupFolder", Root, Team, 02775, Carol, 42, 0640, false, "de_DE", Bob, Team,
                  0664, Carol, Carol, {Team}, Bob, {Bob, Team}, false, Carol, 0600u},
        // the same over an output of a second group of hers: that group would
        // read what the file's did, so the output keeps the folder's
        OwnerCase{"FileOfAnotherGroupOverASecondGroupsOutput", Root, Team, 02775, Carol, 42, 0640, false, "de_DE", Bob,
                  Crew, 0664, Carol, Carol, {Team, Crew}, Bob, {Bob, Crew}, false, Carol, 0600u, true, Team},
        // an open file over an open output: the output's group may still read
        OwnerCase{"OpenFileInGroupFolder", Root, Team, 02775, Alice, Team, 0664, false, "de_DE", Bob, Team, 0664,
                  Alice, Alice, {Team}, Bob, {Bob, Team}, true, Alice, 0664u},
        // root converts carol's file over her own older output: it stays hers
        OwnerCase{"RootOverAUsersOlderOutput", Carol, Carol, 0755, Carol, Carol, 0644, false, "de_DE", Carol, Carol,
                  0644, Root, Root, {}, Alice, {Alice}, true, Carol, 0644u},
        // root converts carol's file in place: it stays hers, as it was
        OwnerCase{"RootInPlaceOfAUsersFile", Carol, Carol, 0755, Carol, Carol, 0640, false, "overw", 0, 0, 0, Root,
                  Root, {}, Carol, {Carol}, true, Carol, 0640u},
        // a member converts another member's file in place: group and bits stay
        OwnerCase{"MemberInPlaceOfAnothersFile", Root, Team, 02775, Bob, Team, 0664, false, "overw", 0, 0, 0,
                  Alice, Alice, {Team}, Bob, {Bob, Team}, true, Alice, 0664u}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Set-id bits and a granted capability belong to a program, not to the
// subtitle that replaces one.
TEST(ReplacedFile, GetsBackNoSetIdBitsNorCapability) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to set a capability";
    TempFolder folder;
    const fs::path input = folder / "Film.srt";
    WriteBytes(input, Ansi);
    ASSERT_EQ(::chmod(input.c_str(), 06755), 0);
    // VFS_CAP_REVISION_2 granting CAP_NET_RAW (bit 13), permitted and effective.
    const unsigned char capability[20] = {0x01, 0, 0, 0x02, 0, 0x20, 0, 0};
    const bool capabilities =
        ::setxattr(input.c_str(), "security.capability", capability, sizeof capability, 0) == 0;
    const test::RunResult run = test::RunProgram(test::Program, {input.string() + " /lang=overw"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(ReadBytes(input), Utf8);
    EXPECT_EQ(StatOf(input).st_mode & 07777, 0755u);
    if (capabilities)
        EXPECT_LT(::getxattr(input.c_str(), "security.capability", nullptr, 0), 0);
    else
        std::cout << "capability not tried: this file system takes none\n";
}

// The folder is swapped for a link to another between the read and the
// write: the output is written where the input was read, nothing elsewhere.
class SwappedFolder : public ::testing::TestWithParam<const char*> {};

TEST_P(SwappedFolder, OutputGoesWhereTheInputWasRead) {
    TempFolder scratch;
    const fs::path folder = scratch / "subs", decoy = scratch / "decoy";
    fs::create_directory(folder);
    fs::create_directory(decoy);
    WriteBytes(folder / "Film.srt", Ansi);
    const std::string code = GetParam();
    const std::string outputName = code == "overw" ? "Film.srt" : "Film." + code + ".srt";
    const test::RunResult run =
        test::RunProgram(test::PreloadableProgram, {(folder / "Film.srt").string() + " /lang=" + code},
                         test::Shimmed({"ONDREL_SWAP_FOLDER=" + folder.string() + "|" + decoy.string()}));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    ASSERT_TRUE(fs::is_symlink(folder)) << "the shim did not swap the folder";
    EXPECT_EQ(ReadBytes(scratch / "subs.moved" / outputName), Utf8);
    EXPECT_TRUE(fs::is_empty(decoy));
    EXPECT_EQ(test::TemporaryFiles(scratch / "subs.moved"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Codes, SwappedFolder, ::testing::Values("de_DE", "overw"));

// Without /proc an unnamed file cannot be linked: its content goes to a
// named temporary file instead, and is written all the same.
struct ProcCase {
    const char* name;
    const char* code;
    bool olderOutput;
};

void PrintTo(const ProcCase& c, std::ostream* out) {
    *out << c.name;
}

class WithoutProc : public ::testing::TestWithParam<ProcCase> {};

TEST_P(WithoutProc, WritesAllTheSame) {
    TempFolder folder;
    const fs::path input = folder / "Film.srt";
    WriteBytes(input, Ansi);
    const std::string code = GetParam().code;
    const fs::path output = code == "overw" ? input : folder / ("Film." + code + ".srt");
    if (GetParam().olderOutput) WriteBytes(output, "old output");
    const test::RunResult run = test::RunProgram(test::PreloadableProgram,
                                                 {input.string() + " /lang=" + code}, test::Refusing("proc"));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(ReadBytes(output), Utf8);
    EXPECT_EQ(test::TemporaryFiles(folder.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutProc,
                         ::testing::Values(ProcCase{"NewOutput", "de_DE", false},
                                           ProcCase{"OverAnOlderOutput", "de_DE", true},
                                           ProcCase{"InPlace", "overw", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new output takes its own name straight from the unnamed file: a kill
// can leave no hidden file with its content. A replaced one passes through
// a hidden name for the rename.
TEST(LinkedNames, NewOutputIsLinkedStraightToItsName) {
    TempFolder folder;
    const fs::path input = folder / "Film.srt", output = folder / "Film.de_DE.srt";
    const fs::path log = folder / "links.log";
    WriteBytes(input, Ansi);
    auto run = [&] {
        fs::remove(log);
        const test::RunResult result =
            test::RunProgram(test::PreloadableProgram, {input.string() + " /lang=de_DE"},
                             test::Shimmed({"ONDREL_LINK_LOG=" + log.string()}));
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        std::ifstream in(log);
        std::stringstream names;
        names << in.rdbuf();
        return names.str();
    };
    EXPECT_EQ(run(), "Film.de_DE.srt\n");
    EXPECT_EQ(ReadBytes(output), Utf8);
    const std::string second = run();
    EXPECT_TRUE(test::IsTemporaryFor(second.substr(0, second.size() - 1), "Film.de_DE.srt")) << second;
    EXPECT_EQ(ReadBytes(output), Utf8);
}

}  // namespace
}  // namespace ondrel
