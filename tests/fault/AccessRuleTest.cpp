// Whom new content is open to where ACLs are about: the folder's default
// ACL, the input's own, a linked input in a folder others cannot search,
// and a named temporary file while it is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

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

bool HasAclTools() {
    return std::system("command -v setfacl >/dev/null 2>&1") == 0;
}

bool SetAcl(const fs::path& path, const std::string& options) {
    return options.empty() ||
           std::system(("setfacl " + options + " '" + path.string() + "' 2>/dev/null").c_str()) == 0;
}

void Own(const fs::path& path, unsigned uid, unsigned gid, unsigned mode) {
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

struct Reader {
    unsigned uid;
    std::vector<unsigned> groups;
    bool reads;
    bool readsWithoutAcls;  // where the output can take no ACL: the bits alone
};

// Where the input is: in the output's folder, or a link there to a file in
// a folder of its owner's that only they may search, or that all may.
enum class InputAt { Folder, LinkIntoClosedFolder, LinkIntoOpenFolder };

struct AccessCase {
    const char* name;
    unsigned folderUid, folderGid, folderMode;
    const char* folderAcl;  // setfacl options for the folder, such as a default ACL
    unsigned inputUid, inputGid, inputMode;
    const char* inputAcl;  // setfacl options for the input
    InputAt at;
    const char* code;  // "overw" converts in place
    bool olderOutput;  // the input owner's 0644 output is there already
    unsigned runUid;
    std::vector<unsigned> runGroups;  // the first is the run's group
    std::vector<Reader> readers;
};

void PrintTo(const AccessCase& c, std::ostream* out) {
    *out << c.name;
}

// How the content is written: unnamed, to a named temporary file from the
// start (no O_TMPFILE), or copied to one at the end (no /proc to link from);
// or where no ACL can be set on it.
struct Writing {
    const char* name;
    const char* refused;
    bool aclsSet = true;
};

void PrintTo(const Writing& writing, std::ostream* out) {
    *out << writing.name;
}

class AccessRule : public ::testing::TestWithParam<std::tuple<AccessCase, Writing>> {};

TEST_P(AccessRule, NewContentIsOpenToNoOneTheInputWasNot) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make up users' files";
    if (!HasAclTools()) GTEST_SKIP() << "needs setfacl (Debian package acl)";
    const auto& [c, writing] = GetParam();
    TempFolder scratch;
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path folder = scratch / "subs";
    fs::create_directory(folder);
    Own(folder, c.folderUid, c.folderGid, c.folderMode);

    const fs::path input = folder / "Film.srt";
    fs::path file = input;
    if (c.at != InputAt::Folder) {
        const fs::path away = scratch / "away";
        fs::create_directory(away);
        Own(away, c.inputUid, c.inputGid, c.at == InputAt::LinkIntoClosedFolder ? 0700 : 0755);
        file = away / "Film.srt";
        fs::create_symlink(file, input);
    }
    WriteBytes(file, Ansi);
    Own(file, c.inputUid, c.inputGid, c.inputMode);
    if (!SetAcl(file, c.inputAcl)) GTEST_SKIP() << "no ACLs on " << file;
    const bool inPlace = std::string(c.code) == "overw";
    const fs::path output = inPlace ? input : folder / (std::string("Film.") + c.code + ".srt");
    if (c.olderOutput) {
        WriteBytes(output, "old output");
        Own(output, c.inputUid, c.inputGid, 0644);
    }

    // Set last: the files made before it have it not.
    if (!SetAcl(folder, c.folderAcl)) GTEST_SKIP() << "no ACLs on " << folder;

    test::RunOptions options = *writing.refused ? test::Refusing(writing.refused) : test::RunOptions{};
    options.userId = c.runUid;
    options.groupId = c.runGroups.front();
    options.groups = c.runGroups;
    const test::RunResult run =
        test::RunProgram(test::ProgramFor(options), {input.string() + " /lang=" + c.code}, options);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(ReadBytes(output), Utf8);
    for (const Reader& reader : c.readers)
        EXPECT_EQ(CanRead(output, reader.uid, reader.groups),
                  writing.aclsSet ? reader.reads : reader.readsWithoutAcls)
            << "user " << reader.uid;
    // A list only where the input had one, none inherited from the folder.
    const bool listed = ::getxattr(output.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
    EXPECT_EQ(listed, *c.inputAcl && writing.aclsSet && c.at != InputAt::LinkIntoClosedFolder);
    EXPECT_EQ(test::TemporaryFiles(folder), std::vector<std::string>{});
}

// clang-format off
const AccessCase Cases[] = {
    // root converts the link that bob laid in his folder, whose default ACL
    // grants him everything, to a file in root's closed folder
    {"FolderDefaultAclOverALinkedRootFile", Bob, Bob, 0755, "-d -m u:41003:rwx", Root, Crew, 0640, "",
     InputAt::LinkIntoClosedFolder, "de_DE", false, Root, {Root}, {{Bob, {Bob}, false, false}, {Bob, {Bob, Crew}, false, false}}},
    // the same to a file in a folder all may search: its own group reads it
    {"FolderDefaultAclOverALinkedRootFileInAnOpenFolder", Bob, Bob, 0755, "-d -m u:41003:rwx", Root, Crew, 0640, "",
     InputAt::LinkIntoOpenFolder, "de_DE", false, Root, {Root}, {{Bob, {Bob}, false, false}, {Bob, {Bob, Crew}, true, true}}},
    // alice's file that bob may not read, in a folder whose default ACL grants him
    {"FolderDefaultAclOnANewOutput", Alice, Alice, 0755, "-d -m u:41003:rwx", Alice, Alice, 0640, "",
     InputAt::Folder, "de_DE", false, Alice, {Alice}, {{Bob, {Bob}, false, false}}},
    {"FolderDefaultAclInPlace", Alice, Alice, 0755, "-d -m u:41003:rwx", Alice, Alice, 0640, "",
     InputAt::Folder, "overw", false, Alice, {Alice}, {{Bob, {Bob}, false, false}}},
    // 0600 with carol named: the group's bits show the mask, not the group
    {"NamedUserNotTheGroup", Root, Team, 02775, "", Alice, Team, 0600, "-m u:41001:r", InputAt::Folder, "de_DE",
     false, Alice, {Alice, Team}, {{Bob, {Bob, Team}, false, false}, {Carol, {Carol}, true, false}}},
    // entries that grant nothing keep someone out whom the others' bits let in
    {"DeniedUser", Alice, Alice, 0755, "", Alice, Alice, 0644, "-m u:41003:---", InputAt::Folder, "de_DE", false,
     Alice, {Alice}, {{Bob, {Bob}, false, false}, {Carol, {Carol}, true, false}}},
    {"DeniedGroup", Alice, Alice, 0755, "", Alice, Alice, 0644, "-m g:41011:---", InputAt::Folder, "de_DE", false,
     Alice, {Alice}, {{Bob, {Bob, Crew}, false, false}, {Carol, {Carol}, true, false}}},
    {"DeniedUserOverAnOlderOutput", Alice, Alice, 0755, "", Alice, Alice, 0644, "-m u:41003:---", InputAt::Folder,
     "de_DE", true, Alice, {Alice}, {{Bob, {Bob}, false, false}, {Carol, {Carol}, true, false}}},
    {"DeniedUserAsRootOverTheOwnersOutput", Alice, Alice, 0755, "", Alice, Alice, 0644, "-m u:41003:---",
     InputAt::Folder, "de_DE", true, Root, {Root}, {{Bob, {Bob}, false, false}, {Carol, {Carol}, true, false}}},
    // a member's other group, denied, over an output in the group folder
    {"DeniedGroupInAGroupFolder", Root, Team, 02775, "", Alice, Team, 0664, "-m g:41011:---", InputAt::Folder,
     "de_DE", false, Alice, {Alice, Team}, {{Bob, {Bob, Team, Crew}, true, false}, {Carol, {Carol, Crew}, false, false}}},
    // bob's link in the shared folder to alice's file in her closed folder
    {"LinkIntoAClosedFolder", Root, Team, 02775, "", Alice, Alice, 0644, "", InputAt::LinkIntoClosedFolder,
     "de_DE", false, Alice, {Alice, Team}, {{Bob, {Bob, Team}, false, false}, {Carol, {Carol}, false, false}}},
    // the same into a folder all may search: the file's readers stay
    {"LinkIntoAnOpenFolder", Root, Team, 02775, "", Alice, Alice, 0644, "", InputAt::LinkIntoOpenFolder,
     "de_DE", false, Alice, {Alice, Team}, {{Bob, {Bob, Team}, true, true}, {Carol, {Carol}, true, true}}},
};

const Writing Writings[] = {{"Unnamed", ""}, {"Named", "tmpfile"}, {"CopiedWithoutProc", "proc"},
                            {"WithoutAcls", "acl", false}};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, AccessRule,
                         ::testing::Combine(::testing::ValuesIn(Cases), ::testing::ValuesIn(Writings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A named temporary file is its owner's alone while it is written, and so
// is what a SIGKILL leaves of it: a member of the folder's group who may
// not read the input reads neither.
TEST(NamedTemporary, IsOpenToItsOwnerOnlyWhileWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make up users' files";
    TempFolder scratch;
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path folder = scratch / "subs";
    fs::create_directory(folder);
    Own(folder, Root, Team, 02775);
    const fs::path input = folder / "Film.srt";
    std::string old = "\xFF\xFE";
    const std::u16string block = u"1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\u00FC\u00DFe\r\n\r\n";
    while (old.size() < (32u << 20))
        for (const char16_t c : block) old += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    WriteBytes(input, old);
    Own(input, Alice, Crew, 0640);

    test::RunOptions options = test::Refusing("tmpfile");
    options.userId = Alice;
    options.groupId = Alice;
    options.groups = {Alice, Team, Crew};
    options.timeoutSeconds = 120;
    test::ProgramRun run(test::ProgramFor(options), {input.string() + " /lang=de_DE"}, options);
    const double deadline = test::SecondsNow() + 60;
    std::vector<std::string> temporaries;
    while (temporaries.empty() && test::SecondsNow() < deadline) {
        temporaries = test::TemporaryFiles(folder);
        if (temporaries.empty()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FALSE(temporaries.empty()) << "no temporary file seen";
    const fs::path temporary = folder / temporaries.front();
    const bool readWhileWritten = CanRead(temporary, Bob, {Bob, Team});
    run.Kill();
    run.Wait();
    EXPECT_FALSE(readWhileWritten);
    if (fs::exists(temporary)) {
        EXPECT_FALSE(CanRead(temporary, Bob, {Bob, Team}));
    }
    EXPECT_TRUE(CanRead(input, Alice, {Alice}));
}

}  // namespace
}  // namespace ondrel
