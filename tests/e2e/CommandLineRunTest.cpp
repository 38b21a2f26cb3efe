// Runs the built program on files in a temporary folder and compares the
// folder afterwards, names and bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "support/CaseRows.h"
#include "support/RunProgram.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::Contents;
using test::Hex;
using test::ReadBytes;
using test::RunOptions;
using test::RunProgram;
using test::RunResult;
using test::TempFolder;
using test::WriteBytes;
constexpr auto Of = test::ContentsOf;

const std::string Ansi = test::SampleAnsi;
const std::string Utf8Text = test::SampleUtf8;

class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(app);
        fs::create_directory(media);
        fs::copy_file(ONDREL_EXECUTABLE, exe);
    }

    RunResult Run(const std::string& argumentText, RunOptions options = {}) {
        // One argument holding the whole text: the program joins its
        // arguments with spaces anyway.
        RunResult result = RunProgram(exe.string(), {argumentText}, options);
        EXPECT_FALSE(result.timedOut) << argumentText;
        EXPECT_EQ(result.exitStatus, 0) << argumentText << "\n" << result.err;
        return result;
    }

    // A folder of its own that an unprivileged user owns.
    fs::path UserFolder(unsigned uid, const std::string& name) {
        const fs::path folder = media / name;
        fs::create_directory(folder);
        EXPECT_EQ(::chown(folder.c_str(), uid, uid), 0);
        return folder;
    }

    TempFolder root;
    fs::path app = root / "app";
    fs::path media = root / "media";
    fs::path exe = app / "ondrel";
};

TEST_F(CommandLineRun, ConvertsNamedFileSilently) {
    WriteBytes(media / "Film.srt", Ansi);
    const RunResult result = Run((media / "Film.srt").string() + " /lang=en_US");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Of(media), (Contents{{"Film.en_US.srt", Utf8Text}, {"Film.srt", Ansi}}));
}

struct ArgumentRow {
    const char* name;
    std::string argumentText;  // "@" stands for the media folder
    Contents after;
};

void PrintTo(const ArgumentRow& row, std::ostream* os) {
    *os << row.name;
}

class Arguments : public CommandLineRun, public ::testing::WithParamInterface<ArgumentRow> {};

TEST_P(Arguments, ConvertAsTyped) {
    WriteBytes(media / "Film.srt", Ansi);
    WriteBytes(media / "My Film.srt", Ansi);
    std::string text = GetParam().argumentText;
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@'))
        text.replace(at, 1, media.string());
    Run(text);
    // The inputs, as changed or added to by the row.
    std::map<std::string, std::string> expected = {{"Film.srt", Ansi}, {"My Film.srt", Ansi}};
    for (const auto& [name, bytes] : GetParam().after) expected[name] = bytes;
    EXPECT_EQ(Of(media), Contents(expected.begin(), expected.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Arguments,
    ::testing::Values(
        ArgumentRow{"path alone: default code", "@/Film.srt", {{"Film.de_DE.srt", Utf8Text}}},
        ArgumentRow{"quoted path with spaces and code",
                    "\"@/My Film.srt\" /LANG=fr_FR",
                    {{"My Film.fr_FR.srt", Utf8Text}}},
        ArgumentRow{"overwrite in place", "@/Film.srt /lang=Overwrite", {{"Film.srt", Utf8Text}}},
        ArgumentRow{"short code keeps the name", "@/Film.srt /lang=de", {{"Film.srt", Utf8Text}}},
        ArgumentRow{"switch first: nothing", "/lang=en_US @/Film.srt", {}},
        ArgumentRow{"two paths: no such file", "@/Film.srt @/My Film.srt", {}},
        ArgumentRow{
            "unquoted spaces in path still one path", "@/My Film.srt", {{"My Film.de_DE.srt", Utf8Text}}},
        ArgumentRow{"lone quote: nothing", "\"", {}}),
    test::RowName);

TEST_F(CommandLineRun, RelativePathIsTheProgramFolders) {
    WriteBytes(app / "Film.srt", Ansi);
    WriteBytes(media / "Film.srt", Ansi);
    RunOptions options;
    options.workingFolder = media.string();
    Run("Film.srt", options);
    EXPECT_TRUE(fs::exists(app / "Film.de_DE.srt"));
    EXPECT_EQ(Of(media), (Contents{{"Film.srt", Ansi}}));
}

TEST_F(CommandLineRun, WhatNamesNoFileEndsWithoutProcessing) {
    WriteBytes(media / ".Hidden.srt", Ansi);
    fs::create_directory(media / "Folder.srt");
    ASSERT_EQ(::mkfifo((media / "Fifo.srt").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", media / "Zero.srt");
    for (const char* name : {".Hidden.srt", "Folder.srt", "Fifo.srt", "Zero.srt", "Missing.srt", ""}) {
        const RunResult result = Run((media / name).string() + " /lang=en_US");
        EXPECT_EQ(result.err, "") << name;
    }
    EXPECT_EQ(
        Of(media),
        (Contents{
            {".Hidden.srt", Ansi}, {"Fifo.srt", "<special>"}, {"Folder.srt/", ""}, {"Zero.srt", "<link>"}}));
}

// Only spaces are trimmed: a tab alone still means a command-line run, which
// ends quietly without a window (there is no display here to open one on).
TEST_F(CommandLineRun, TabAloneIsACommandLine) {
    RunOptions options;
    options.environment = {"PATH=/usr/bin:/bin"};
    const RunResult result = Run("\t", options);
    EXPECT_EQ(result.err, "");
}

TEST_F(CommandLineRun, NameBytesThatAreNotUtf8AreKept) {
    const std::string name = "Fi\xE9lm.srt";
    WriteBytes(media / name, Ansi);
    Run((media / name).string());
    EXPECT_EQ(Of(media), (Contents{{"Fi\xE9lm.de_DE.srt", Utf8Text}, {name, Ansi}}));
}

TEST_F(CommandLineRun, AnsiCodePageFollowsTheLocaleVariables) {
    // "Я" in 1251: one letter is too little for any page but the session's
    // to take over, so the page read is the session's.
    const std::string cyrillic = Hex("DF");
    const std::string expected = "\xD0\xAF";
    struct Case {
        std::vector<std::string> environment;
        bool cyrillicExpected;
    };
    const Case cases[] = {
        {{"LC_ALL=ru_RU.UTF-8", "LANG=de_DE.UTF-8"}, true},
        {{"LC_CTYPE=ru_RU.UTF-8", "LANG=de_DE.UTF-8"}, true},
        {{"LANG=ru_RU.UTF-8"}, true},
        {{"LC_ALL=C", "LANG=ru_RU.UTF-8"}, false},
        {{"LC_ALL=", "LANG=ru_RU.UTF-8"}, true},
    };
    for (const Case& c : cases) {
        WriteBytes(media / "Film.srt", cyrillic);
        RunOptions options;
        options.environment = c.environment;
        Run((media / "Film.srt").string() + " /lang=overw", options);
        EXPECT_EQ(ReadBytes(media / "Film.srt") == expected, c.cyrillicExpected) << c.environment.front();
    }
}

TEST_F(CommandLineRun, LoadsNeitherQtNorIcuAndNeedsNoDisplay) {
    WriteBytes(media / "Film.srt", Ansi);
    RunOptions options;
    options.environment = {"PATH=/usr/bin:/bin", "LD_DEBUG=libs"};  // no DISPLAY, no WAYLAND_DISPLAY
    const RunResult result = Run((media / "Film.srt").string(), options);
    EXPECT_NE(result.err.find("calling init"), std::string::npos) << "LD_DEBUG gave no output";
    EXPECT_EQ(result.err.find("libQt6"), std::string::npos);
    // Its code page tables were made at build time.
    EXPECT_EQ(result.err.find("libicu"), std::string::npos);
    EXPECT_TRUE(fs::exists(media / "Film.de_DE.srt"));
}

TEST_F(CommandLineRun, HalfWrittenOutputLeavesTheOriginalIntact) {
    std::string big;
    while (big.size() < 300000) big += Ansi;
    WriteBytes(media / "Film.srt", big);
    RunOptions options;
    options.fileSizeLimit = 100000;
    Run((media / "Film.srt").string() + " /lang=overw", options);
    EXPECT_EQ(Of(media), (Contents{{"Film.srt", big}}));
}

class UnprivilegedRun : public CommandLineRun {
protected:
    void SetUp() override {
        CommandLineRun::SetUp();
        if (::geteuid() != 0) {
            user = ::geteuid();
        } else {
            user = test::UnprivilegedUser();
            if (!user) GTEST_SKIP() << "no unprivileged user to run as";
        }
        options.userId = ::geteuid() == 0 ? user : std::nullopt;
        fs::permissions(app, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(media, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    }
    std::optional<unsigned> user;
    RunOptions options;
};

TEST_F(UnprivilegedRun, ReadOnlyOutputFileIsLeftAsItWas) {
    const fs::path folder = UserFolder(*user, "mine");
    WriteBytes(folder / "Film.srt", Ansi);
    WriteBytes(folder / "Film.de_DE.srt", "older output");
    ::chmod((folder / "Film.de_DE.srt").c_str(), 0444);
    ASSERT_EQ(::chown((folder / "Film.srt").c_str(), *user, *user), 0);
    ASSERT_EQ(::chown((folder / "Film.de_DE.srt").c_str(), *user, *user), 0);
    Run((folder / "Film.srt").string(), options);
    EXPECT_EQ(Of(folder), (Contents{{"Film.de_DE.srt", "older output"}, {"Film.srt", Ansi}}));
}

TEST_F(UnprivilegedRun, FolderWithoutWriteRightIsLeftAsItWas) {
    const fs::path folder = media / "theirs";
    fs::create_directory(folder);
    WriteBytes(folder / "Film.srt", Ansi);
    fs::permissions(folder / "Film.srt", fs::perms::all);  // the file itself is writable
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    for (const char* lang : {"de_DE", "overw"}) {
        Run((folder / "Film.srt").string() + " /lang=" + lang, options);
        EXPECT_EQ(Of(folder), (Contents{{"Film.srt", Ansi}})) << lang;
    }
    fs::permissions(folder, fs::perms::owner_all);
}

// The options, only as the first argument and spelled exactly so; any
// other spelling is the plain command line, silent with status 0.
struct OptionRow {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string outStart;  // what standard output begins with
    std::string errStart;
};

void PrintTo(const OptionRow& row, std::ostream* os) {
    *os << row.name;
}

class Options : public ::testing::TestWithParam<OptionRow> {};

TEST_P(Options, AnswerAsTheyShould) {
    test::RunOptions options;
    options.environment = {"PATH=/usr/bin:/bin", "LC_ALL=en_US.UTF-8"};  // no display
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name))
            options.environment.push_back(std::string(name) + "=" + value);
    const RunResult result = RunProgram(ONDREL_EXECUTABLE, GetParam().arguments, options);
    EXPECT_EQ(result.exitStatus, GetParam().status) << result.err;
    EXPECT_TRUE(result.out.starts_with(GetParam().outStart)) << result.out;
    EXPECT_TRUE(result.err.starts_with(GetParam().errStart)) << result.err;
    if (GetParam().errStart.empty()) {
        EXPECT_EQ(result.err, "");
    }
    if (GetParam().outStart.empty()) {
        EXPECT_EQ(result.out, "");
    }
}

// Built without the window, window mode finds no program to start.
const std::string NoDisplay = ONDREL_WINDOW_BUILT ? "ondrel: cannot open a display for the window"
                                                  : "ondrel: the window program cannot be started: ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, Options,
    ::testing::Values(
        OptionRow{"help", {"--help"}, 0, "Usage: ondrel", ""},
        OptionRow{"version", {"--version"}, 0, "ondrel 1.0.0.20\n", ""},
        OptionRow{"window without a display", {"--window"}, 1, "", NoDisplay},
        OptionRow{"window with files, without a display", {"--window", "/tmp/a.srt"}, 1, "", NoDisplay},
        OptionRow{"no arguments, without a display", {}, 1, "", NoDisplay},
        OptionRow{"empty argument text is window mode", {""}, 1, "", NoDisplay},
        OptionRow{"help as the second argument is a path", {"x.srt", "--help"}, 0, "", ""},
        OptionRow{"other letter case is a path", {"--HELP"}, 0, "", ""},
        OptionRow{"a space after it is a path", {"--version "}, 0, "", ""}),
    test::RowName);
// clang-format on

}  // namespace
}  // namespace ondrel
