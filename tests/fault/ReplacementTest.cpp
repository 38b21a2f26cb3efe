// What replacing a file keeps of what the user set on it, and what it leaves
// behind when the run is refused a call, runs out of memory or is ended by a
// signal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "fault/FaultSupport.h"
#include "support/CaseRows.h"
#include "support/RunProgram.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const std::string Ansi = test::SampleAnsi;
const std::string Utf8 = test::SampleUtf8;

struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

unsigned Bits(const fs::path& path) {
    return StatOf(path).st_mode & 07777;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool HasTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

class Replacement : public ::testing::Test {
protected:
    void SetUp() override {
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                           fs::perms::others_exec);
    }

    test::RunResult Run(const std::string& argumentText, test::RunOptions options = {}) {
        test::RunResult result = test::RunProgram(test::ProgramFor(options), {argumentText}, options);
        EXPECT_EQ(result.exitStatus, 0) << argumentText << "\n" << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(test::TemporaryFiles(folder.path()), std::vector<std::string>{});
        return result;
    }

    TempFolder folder;
    fs::path input = folder / "Film.srt";
    fs::path output = folder / "Film.de_DE.srt";
};

// In a group folder, converting another member's file keeps the file's
// group, so that the other member can still write it; the owner cannot be
// kept by anyone but root.
TEST_F(Replacement, AnotherMembersFileKeepsItsGroup) {
    const auto nobody = test::UnprivilegedUser();
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root to set up two users' files";
    constexpr unsigned SharedGroup = 4321, OwnGroup = 1234;
    ASSERT_EQ(::chown(folder.path().c_str(), 0, SharedGroup), 0);
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                       fs::perms::others_exec);
    WriteBytes(input, Ansi);
    ASSERT_EQ(::chown(input.c_str(), 0, SharedGroup), 0);
    ASSERT_EQ(::chmod(input.c_str(), 0664), 0);

    test::RunOptions options;
    options.userId = *nobody;
    options.groupId = OwnGroup;
    options.groups = {SharedGroup};
    Run(input.string() + " /lang=overw", options);
    EXPECT_EQ(ReadBytes(input), Utf8);
    EXPECT_EQ(StatOf(input).st_gid, SharedGroup);
    EXPECT_EQ(Bits(input), 0664u);
}

// A file system that refuses chmod: the content is replaced all the same,
// in place and over an earlier output whose bits differ.
TEST_F(Replacement, RefusedChmodStillReplaces) {
    WriteBytes(input, Ansi);
    ASSERT_EQ(::chmod(input.c_str(), 0644), 0);
    WriteBytes(output, "old output");
    ASSERT_EQ(::chmod(output.c_str(), 0600), 0);

    test::RunOptions refusing = test::Refusing("fchmod");
    refusing.timeoutSeconds = 120;
    const test::RunResult renamed =
        test::RunProgram(test::PreloadableProgram, {input.string() + " /lang=de_DE"}, refusing);
    ASSERT_FALSE(renamed.timedOut);
    EXPECT_EQ(renamed.exitStatus, 0) << renamed.err;
    EXPECT_EQ(ReadBytes(output), Utf8);

    const test::RunResult inPlace =
        test::RunProgram(test::PreloadableProgram, {input.string() + " /lang=overw"}, refusing);
    ASSERT_FALSE(inPlace.timedOut);
    EXPECT_EQ(inPlace.exitStatus, 0) << inPlace.err;
    EXPECT_EQ(ReadBytes(input), Utf8);
    EXPECT_EQ(Bits(input), 0644u);
    EXPECT_EQ(test::TemporaryFiles(folder.path()), std::vector<std::string>{});
}

// Extended attributes and ACLs of a replaced file stay with it.
TEST_F(Replacement, AttributesAndAclsAreKept) {
    for (const fs::path& target : {input, output}) WriteBytes(target, target == input ? Ansi : "old output");
    for (const fs::path& target : {input, output}) {
        if (::setxattr(target.c_str(), "user.ondrel.origin", "camera", 6, 0) != 0)
            GTEST_SKIP() << "no user extended attributes on " << folder.path();
    }
    const bool acls = HasTool("setfacl") && HasTool("getfacl") && test::UnprivilegedUser();
    if (acls) {
        for (const fs::path& target : {input, output}) {
            ASSERT_EQ(std::system(("setfacl -m u:nobody:rw " + target.string()).c_str()), 0);
        }
    }

    Run(input.string() + " /lang=de_DE");  // over the earlier output
    Run(input.string() + " /lang=overw");  // in place
    for (const fs::path& target : {input, output}) {
        EXPECT_EQ(ReadBytes(target), Utf8) << target;
        char value[16] = {};
        EXPECT_EQ(::getxattr(target.c_str(), "user.ondrel.origin", value, sizeof value), 6) << target;
        EXPECT_STREQ(value, "camera");
        if (acls) {
            const test::RunResult acl = test::RunProgram("/usr/bin/getfacl", {"-c", target.string()});
            EXPECT_NE(acl.out.find("user:nobody:rw-"), std::string::npos) << acl.out;
        }
    }
    if (!acls) std::cout << "ACLs not tried: setfacl/getfacl (Debian package acl) or nobody missing\n";
}

// Over another file, the new content takes only what grants nothing: its
// user attributes, not its ACL where the input has none, nor attributes
// of other namespaces.
TEST_F(Replacement, AnotherFilesGrantsAreNotCarried) {
    WriteBytes(input, Ansi);
    WriteBytes(output, "old output");
    if (::setxattr(output.c_str(), "user.ondrel.origin", "camera", 6, 0) != 0)
        GTEST_SKIP() << "no user extended attributes on " << folder.path();
    const bool trusted = ::setxattr(output.c_str(), "trusted.ondrel", "x", 1, 0) == 0;
    const bool acls = HasTool("setfacl") && HasTool("getfacl") && test::UnprivilegedUser() &&
                      std::system(("setfacl -m u:nobody:rw " + output.string()).c_str()) == 0;

    Run(input.string() + " /lang=de_DE");
    EXPECT_EQ(ReadBytes(output), Utf8);
    char value[16] = {};
    EXPECT_EQ(::getxattr(output.c_str(), "user.ondrel.origin", value, sizeof value), 6);
    if (trusted) {
        EXPECT_LT(::getxattr(output.c_str(), "trusted.ondrel", nullptr, 0), 0);
    }
    if (acls) {
        const test::RunResult acl = test::RunProgram("/usr/bin/getfacl", {"-c", output.string()});
        EXPECT_EQ(acl.out.find("user:nobody"), std::string::npos) << acl.out;
    }
    if (!trusted || !acls)
        std::cout << "not tried:" << (trusted ? "" : " trusted attributes") << (acls ? "" : " ACLs") << "\n";
}

// A new output is open to no more people than its input, and its owner may
// write it, so that the next run can replace it (an input from a disc is
// read-only). Replaced, it keeps no more of its own bits than the input has.
class NewOutputMode : public Replacement, public ::testing::WithParamInterface<unsigned> {};

TEST_P(NewOutputMode, IsTheInputsWithOwnerWriteMaskedByTheUmask) {
    WriteBytes(input, Ansi);
    ASSERT_EQ(::chmod(input.c_str(), GetParam()), 0);
    Run(input.string() + " /lang=de_DE");
    EXPECT_EQ(ReadBytes(output), Utf8);
    EXPECT_EQ(Bits(output), (GetParam() | 0200) & ~CurrentUmask() & 0777);

    ASSERT_EQ(::chmod(output.c_str(), 0660), 0);
    ASSERT_EQ(::chmod(input.c_str(), 0600), 0);
    WriteBytes(input, Ansi + "\r\n");
    ASSERT_EQ(::chmod(input.c_str(), GetParam()), 0);
    Run(input.string() + " /lang=de_DE");
    EXPECT_EQ(ReadBytes(output), Utf8 + "\r\n");
    EXPECT_EQ(Bits(output), 0660u & GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, NewOutputMode,
                         ::testing::Values(0640u, 0600u, 0664u, 0604u, 0666u, 0444u, 0400u),
                         [](const auto& info) {
                             return "Mode0" + std::to_string(info.param / 64) +
                                    std::to_string(info.param / 8 % 8) + std::to_string(info.param % 8);
                         });

// Too little memory for the file: reported as a file that cannot be read,
// and the command line ends as always, in silence with status 0.
TEST_F(Replacement, OutOfMemoryIsAReadFailure) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    std::string big(200 << 20, 'a');
    big += "\xE4\r\n";  // ANSI, and more than the limit lets the program hold
    WriteBytes(input, big);
    big.clear();
    big.shrink_to_fit();
    test::RunOptions options;
    options.addressSpaceLimit = 160ll << 20;
    const test::RunResult result = Run(input.string() + " /lang=de_DE", options);
    EXPECT_EQ(result.signal, 0);
    EXPECT_FALSE(fs::exists(output));
    EXPECT_EQ(fs::file_size(input), (200u << 20) + 3);
}

// SIGTERM, SIGINT or SIGHUP while a large file is written: the file is old
// (or, had the run finished, new), nothing else is left, and the run ends
// with the signal's own status. Written unnamed where the file system
// allows it, else to a named temporary file.
struct SignalRow {
    const char* name;
    int signal;
    bool refuseUnnamed;
};

void PrintTo(const SignalRow& row, std::ostream* os) {
    *os << row.name;
}

class SignalDuringWrite : public Replacement, public ::testing::WithParamInterface<SignalRow> {};

TEST_P(SignalDuringWrite, LeavesNothingBehind) {
    std::string old = "\xFF\xFE";
    const std::u16string block =
        u"1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\u00FC\u00DFe, \u041F\u0440\u0438\r\n\r\n";
    while (old.size() < (16u << 20))
        for (const char16_t c : block) old += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    WriteBytes(input, old);
    test::RunOptions options = GetParam().refuseUnnamed ? test::Refusing("tmpfile") : test::RunOptions{};
    options.timeoutSeconds = 120;

    test::ProgramRun run(test::ProgramFor(options), {input.string() + " /lang=overw"}, options);
    const double deadline = test::SecondsNow() + 60;
    while (!test::IsWritingInto(run, folder.path()) && test::SecondsNow() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Named only where the unnamed file was refused.
    EXPECT_EQ(test::TemporaryFiles(folder.path()).empty(), !GetParam().refuseUnnamed);
    run.Signal(GetParam().signal);
    const test::RunResult& result = run.Wait();
    ASSERT_FALSE(result.timedOut);

    const std::string now = test::ReadBytes(input);
    if (result.exitStatus == 0) {
        std::cout << "the run was done before the signal came\n";
    } else {
        EXPECT_EQ(result.signal, GetParam().signal) << result.err;
        EXPECT_EQ(now, old);
    }
    EXPECT_EQ(test::TemporaryFiles(folder.path()), std::vector<std::string>{});
    EXPECT_EQ(folder.Contents().size(), 1u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Signals, SignalDuringWrite,
    ::testing::Values(
        SignalRow{"SIGTERM unnamed", SIGTERM, false},
        SignalRow{"SIGINT unnamed", SIGINT, false},
        SignalRow{"SIGHUP unnamed", SIGHUP, false},
        SignalRow{"SIGTERM named", SIGTERM, true},
        SignalRow{"SIGINT named", SIGINT, true},
        SignalRow{"SIGHUP named", SIGHUP, true}),
    test::RowName);
// clang-format on

}  // namespace
}  // namespace ondrel
