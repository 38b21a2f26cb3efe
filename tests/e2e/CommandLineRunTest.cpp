// Runs the built program on files in a temporary folder and compares the
// folder afterwards, names and bytes.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "WholeText.h"
#include "modUnicode.h"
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
// The pointer is deduced from the function, so this needs ContentsOf to be a single function and
// not an overload set. The expected lists compared with it below are written in byte order of the
// names, with a slash after a folder's name.
constexpr auto Of = test::ContentsOf;

// The same text before and after conversion: a successful run turns exactly these bytes into
// Utf8Text. Utf8Text is also the input that needs no conversion, as in the Ready.srt rows.
const std::string Ansi = test::SampleAnsi;
const std::string Utf8Text = test::SampleUtf8;
// "1\r\n...\r\nПривет, как дела? Что ты делаешь сегодня вечером?\r\n" in 1251.
const std::string Russian1251 =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\n" +
    TextToBytes(
        u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043A\u0430\u043A \u0434\u0435\u043B\u0430? "
        u"\u0427\u0442\u043E \u0442\u044B \u0434\u0435\u043B\u0430\u0435\u0448\u044C "
        u"\u0441\u0435\u0433\u043E\u0434\u043D\u044F \u0432\u0435\u0447\u0435\u0440\u043E\u043C?",
        1251) +
    "\r\n";

// Gives each test a fresh temporary folder with a copy of the program in app and the subtitle
// files in media. Keeping the two apart lets a test tell a path taken from the program's folder
// from one taken from the working folder.
class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Mode 0755, because UnprivilegedRun starts the program as another user, who has to pass
        // through this folder to reach app and media.
        fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        // Both folders must exist before the copy below, since copy_file creates no parent folder.
        fs::create_directory(app);
        fs::create_directory(media);
        // The copy keeps the execute permission of the built file. It lands in a folder with no
        // window program beside it, which is what the MissingWindow tests rely on.
        fs::copy_file(ONDREL_EXECUTABLE, exe);
    }

    // For the plain command line, which ends with status 0 even when it converts nothing. What
    // happened to the files therefore has to be checked by the caller; runs that may end with
    // status 1 call RunProgram directly.
    RunResult Run(const std::string& argumentText, RunOptions options = {}) {
        // One argument holding the whole text: the program joins its
        // arguments with spaces anyway.
        RunResult result = RunProgram(exe.string(), {argumentText}, options);
        // EXPECT and not ASSERT: the fatal macros return without a value, which a function
        // returning RunResult cannot do.
        EXPECT_FALSE(result.timedOut) << argumentText;
        EXPECT_EQ(result.exitStatus, 0) << argumentText << "\n" << result.err;
        return result;
    }

    // A folder of its own that an unprivileged user owns.
    fs::path UserFolder(unsigned uid, const std::string& name) {
        const fs::path folder = media / name;
        fs::create_directory(folder);
        // Giving a folder to another user takes root. Without root the tests pass their own user
        // number, so the owner stays the same. The number serves as the group too.
        EXPECT_EQ(::chown(folder.c_str(), uid, uid), 0);
        return folder;
    }

    // Members are initialized in the order of declaration, and each path below is built from an
    // earlier one: root must come first, and app before exe.
    TempFolder root;
    fs::path app = root / "app";
    fs::path media = root / "media";
    fs::path exe = app / "ondrel";
};

TEST_F(CommandLineRun, ConvertsNamedFileSilently) {
    WriteBytes(media / "Film.srt", Ansi);
    // The code goes between the stem and the extension: Film.srt with en_US becomes
    // Film.en_US.srt, and the input stays.
    const RunResult result = Run((media / "Film.srt").string() + " /lang=en_US");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    // Comparing the whole folder, and not just the new file, also catches a leftover temporary
    // file or a changed input.
    EXPECT_EQ(Of(media), (Contents{{"Film.en_US.srt", Utf8Text}, {"Film.srt", Ansi}}));
}

struct ArgumentRow {
    const char* name;
    std::string argumentText;  // "@" stands for the media folder
    // Just the files that the run adds or changes. An empty list means that both inputs stay as
    // they were and nothing new appears.
    Contents after;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure, in
// place of a dump of the structure's bytes.
void PrintTo(const ArgumentRow& row, std::ostream* os) {
    *os << row.name;
}

class Arguments : public CommandLineRun, public ::testing::WithParamInterface<ArgumentRow> {};

// Each row starts from the same two inputs. "My Film.srt" is there in every row so that a path cut
// at its space, or two paths taken apart, would show up as a change in the folder.
TEST_P(Arguments, ConvertAsTyped) {
    WriteBytes(media / "Film.srt", Ansi);
    WriteBytes(media / "My Film.srt", Ansi);
    std::string text = GetParam().argumentText;
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@'))
        text.replace(at, 1, media.string());
    Run(text);
    // The inputs, as changed or added to by the row.
    std::map<std::string, std::string> expected = {{"Film.srt", Ansi}, {"My Film.srt", Ansi}};
    // Assignment replaces or adds. The row "overwrite in place" turns Film.srt from Ansi into
    // Utf8Text and leaves two files; the row with the default code adds Film.de_DE.srt and makes
    // three.
    for (const auto& [name, bytes] : GetParam().after) expected[name] = bytes;
    // The map hands out its entries sorted by name, so the expected list comes in byte order
    // whatever the row adds: Film.de_DE.srt stands before Film.srt because 'd' sorts before 's'.
    EXPECT_EQ(Of(media), Contents(expected.begin(), expected.end()));
}

// The rows settle how one line of text is split. Without a switch the code is de_DE, and /LANG=
// works as /lang= does. Text before the switch is one path, spaces included, so two paths in a row
// name a single file that does not exist. A switch in front leaves no path to convert.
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
    // The same name in both folders: a program that looked in the working folder would find this
    // file and convert it, and the comparison of media below would fail.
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
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // A program that opened it would hang and be caught by the timedOut check in Run.
    ASSERT_EQ(::mkfifo((media / "Fifo.srt").c_str(), 0644), 0);
    // /dev/zero never reaches an end, so a program that followed the link and read to the end of
    // the file would not finish either.
    fs::create_symlink("/dev/zero", media / "Zero.srt");
    // The last, empty name leaves the media path with a slash at its end, so that row names the
    // folder itself.
    for (const char* name : {".Hidden.srt", "Folder.srt", "Fifo.srt", "Zero.srt", "Missing.srt", ""}) {
        const RunResult result = Run((media / name).string() + " /lang=en_US");
        EXPECT_EQ(result.err, "") << name;
    }
    // Nothing may be added, and the four entries must still be what they were: the pipe still a
    // special file and the link still a link, not replaced by a converted copy.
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
    // Run expects status 0, and that tells the two modes apart: window mode without a display ends
    // with status 1, as the rows of Options show for an empty argument.
    const RunResult result = Run("\t", options);
    EXPECT_EQ(result.err, "");
}

TEST_F(CommandLineRun, NameBytesThatAreNotUtf8AreKept) {
    // E9 opens a three-byte sequence in UTF-8, but the letter 'l' follows, so the name is not
    // valid UTF-8. The escape ends before 'l' because that is no hexadecimal digit.
    const std::string name = "Fi\xE9lm.srt";
    WriteBytes(media / name, Ansi);
    Run((media / name).string());
    // The byte must come back unchanged in the new name. A name passed through a lossy conversion
    // would show a replacement character here, or the input would not be found at all.
    EXPECT_EQ(Of(media), (Contents{{"Fi\xE9lm.de_DE.srt", Utf8Text}, {name, Ansi}}));
}

TEST_F(CommandLineRun, AnsiCodePageFollowsTheLocaleVariables) {
    // "Я" in 1251: one letter is too little for any page but the session's
    // to take over, so the page read is the session's.
    const std::string cyrillic = Hex("DF");
    // U+042F in UTF-8. The bits after the markers in D0 AF are 10000 and 101111, together 0x42F.
    // Read in 1252 the same input byte would be U+00DF, which is C3 9F.
    const std::string expected = "\xD0\xAF";
    struct Case {
        std::vector<std::string> environment;
        bool cyrillicExpected;
    };
    // The usual POSIX order: LC_ALL goes before LC_CTYPE, and that before LANG. LC_ALL=C therefore
    // hides the Russian LANG, while an empty LC_ALL counts as not set and lets LANG decide.
    const Case cases[] = {
        {{"LC_ALL=ru_RU.UTF-8", "LANG=de_DE.UTF-8"}, true},
        {{"LC_CTYPE=ru_RU.UTF-8", "LANG=de_DE.UTF-8"}, true},
        {{"LANG=ru_RU.UTF-8"}, true},
        {{"LC_ALL=C", "LANG=ru_RU.UTF-8"}, false},
        {{"LC_ALL=", "LANG=ru_RU.UTF-8"}, true},
    };
    for (const Case& c : cases) {
        // Written again in each round, because the run before has overwritten the file in place.
        WriteBytes(media / "Film.srt", cyrillic);
        RunOptions options;
        options.environment = c.environment;
        Run((media / "Film.srt").string() + " /lang=overw", options);
        // Two truth values are compared. A row with false asks just that the result is not the
        // Cyrillic letter, and leaves open what it is instead.
        EXPECT_EQ(ReadBytes(media / "Film.srt") == expected, c.cyrillicExpected) << c.environment.front();
    }
}

// Whether a 64-bit ELF program names a dynamic loader (PT_INTERP): a
// static one loads no library at all.
// An ELF file of either class: a 32-bit machine's programs have 32-bit headers.
template <class Header, class Segment>
bool HasInterpreterSegment(const std::string& bytes) {
    // The structures are filled by memcpy and not by casting the string's data, which need not be
    // aligned for them. Bytes too few for the header, or for a segment entry on the way to the
    // loader's, give false.
    Header header;
    if (bytes.size() < sizeof header) return false;
    std::memcpy(&header, bytes.data(), sizeof header);
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Segment segment;
        // The step between entries is the size that the file states. With the usual 64-bit values,
        // a table at 64 and entries of 56 bytes, entry 2 is at 64 + 2 * 56 = 176. Widening i first
        // does the multiplication in size_t.
        const std::size_t at = header.e_phoff + std::size_t{i} * header.e_phentsize;
        if (at + sizeof segment > bytes.size()) return false;
        std::memcpy(&segment, bytes.data() + at, sizeof segment);
        if (segment.p_type == PT_INTERP) return true;
    }
    return false;
}

bool NamesALoader(const fs::path& program) {
    const std::string bytes = ReadBytes(program);
    // EI_CLASS is the index of the byte after the four magic bytes and tells 32-bit from 64-bit.
    // The size is tested first so that a short or unreadable file is not indexed past its end.
    // Whatever is not marked as 32-bit is read with the 64-bit structures.
    if (bytes.size() > EI_CLASS && bytes[EI_CLASS] == ELFCLASS32)
        return HasInterpreterSegment<Elf32_Ehdr, Elf32_Phdr>(bytes);
    return HasInterpreterSegment<Elf64_Ehdr, Elf64_Phdr>(bytes);
}

TEST_F(CommandLineRun, LoadsNeitherQtNorIcuAndNeedsNoDisplay) {
    WriteBytes(media / "Film.srt", Ansi);
    RunOptions options;
    // LD_DEBUG=libs makes the glibc loader write each library that it searches for and initializes
    // to standard error, where the checks below look for names.
    options.environment = {"PATH=/usr/bin:/bin", "LD_DEBUG=libs"};  // no DISPLAY, no WAYLAND_DISPLAY
    const RunResult result = Run((media / "Film.srt").string(), options);
    if (NamesALoader(exe)) {
        // Must hold before the two searches below mean anything: with no loader output at all,
        // neither library's name would be found and both checks would pass.
        EXPECT_NE(result.err.find("calling init"), std::string::npos) << "LD_DEBUG gave no output";
        EXPECT_EQ(result.err.find("libQt6"), std::string::npos);
        // Its code page tables were made at build time.
        EXPECT_EQ(result.err.find("libicu"), std::string::npos);
    } else {
        EXPECT_EQ(result.err, "") << "a static program has no loader to speak";
    }
    EXPECT_TRUE(fs::exists(media / "Film.de_DE.srt"));
}

TEST_F(CommandLineRun, HalfWrittenOutputLeavesTheOriginalIntact) {
    std::string big;
    while (big.size() < 300000) big += Ansi;
    WriteBytes(media / "Film.srt", big);
    RunOptions options;
    // The input has at least 300000 bytes, and converting a single-byte page to UTF-8 makes no
    // text shorter. The output is thus at least three times the limit, and writing it fails
    // partway.
    options.fileSizeLimit = 100000;
    Run((media / "Film.srt").string() + " /lang=overw", options);
    // The input must be whole, and it must be alone: a partly written file left beside it would
    // fail the comparison too.
    EXPECT_EQ(Of(media), (Contents{{"Film.srt", big}}));
}

// Permission bits do not hold root back, so under root these tests run the program as another
// user. Started by an ordinary user, they run it as that user.
class UnprivilegedRun : public CommandLineRun {
protected:
    void SetUp() override {
        CommandLineRun::SetUp();
        if (::geteuid() != 0) {
            user = ::geteuid();
        } else {
            user = test::UnprivilegedUser();
            // A skip in SetUp keeps the test body from running, so the tests may dereference user
            // without asking whether it holds a value.
            if (!user) GTEST_SKIP() << "no unprivileged user to run as";
        }
        // Set just under root, since an ordinary process cannot change to another user. Otherwise
        // it stays empty and the program runs as the caller.
        options.userId = ::geteuid() == 0 ? user : std::nullopt;
        // By default fs::permissions replaces the mode, so both folders become 0705 whatever the
        // umask made of them. Others can list and enter them but create nothing there.
        fs::permissions(app, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(media, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    }
    std::optional<unsigned> user;
    RunOptions options;
};

TEST_F(UnprivilegedRun, ReadOnlyOutputFileIsLeftAsItWas) {
    // The user owns the folder and could create, rename or delete files in it. What stands in the
    // way is thus the mode of the existing output file alone.
    const fs::path folder = UserFolder(*user, "mine");
    WriteBytes(folder / "Film.srt", Ansi);
    // The name that the run would write to with the default code. Different content from Utf8Text
    // shows whether it was replaced.
    WriteBytes(folder / "Film.de_DE.srt", "older output");
    ::chmod((folder / "Film.de_DE.srt").c_str(), 0444);
    // Under root the files were created as root's. They are handed over so that the read-only
    // mode, and not a foreign owner, is what the program meets.
    ASSERT_EQ(::chown((folder / "Film.srt").c_str(), *user, *user), 0);
    ASSERT_EQ(::chown((folder / "Film.de_DE.srt").c_str(), *user, *user), 0);
    Run((folder / "Film.srt").string(), options);
    // Replacing the output by a rename would succeed here, since that needs rights on the folder
    // and not on the file. The old content must stay all the same.
    EXPECT_EQ(Of(folder), (Contents{{"Film.de_DE.srt", "older output"}, {"Film.srt", Ansi}}));
}

TEST_F(UnprivilegedRun, FolderWithoutWriteRightIsLeftAsItWas) {
    const fs::path folder = media / "theirs";
    fs::create_directory(folder);
    WriteBytes(folder / "Film.srt", Ansi);
    fs::permissions(folder / "Film.srt", fs::perms::all);  // the file itself is writable
    // Mode 0505: the folder can be listed and entered, but no file can be created, renamed or
    // deleted in it, not even by its owner unless that is root.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // One round would need a new file, the other would overwrite. In the second the file itself is
    // open to writing, so a program that wrote straight into it would change it and fail the
    // comparison.
    for (const char* lang : {"de_DE", "overw"}) {
        Run((folder / "Film.srt").string() + " /lang=" + lang, options);
        EXPECT_EQ(Of(folder), (Contents{{"Film.srt", Ansi}})) << lang;
    }
    // Deleting files takes the write right on their folder, so it is given back before the
    // temporary folder is cleared away.
    fs::permissions(folder, fs::perms::owner_all);
}

// --report: the same conversion, then what the window would show, on
// standard error, and a status that says whether it worked.
struct ReportRow {
    const char* name;
    std::vector<std::string> arguments;  // "@" stands for the media folder, "#" for the program's
    int status;
    std::string err;     // exactly, with "@" and "#" as above
    // Must hold exactly Utf8Text. Empty skips the check, as for rows that end in an error, for the
    // Russian text, and for the file converted in the program's folder.
    std::string output;  // a file of the media folder that must exist afterwards
};

void PrintTo(const ReportRow& row, std::ostream* os) {
    *os << row.name;
}

// The rows here name their arguments one by one and know the exact standard error and status, so
// the tests call RunProgram and not Run.
class Reports : public CommandLineRun, public ::testing::WithParamInterface<ReportRow> {
protected:
    // Puts the real folders in for the two signs, in arguments and in expected messages alike:
    // "File: #/Film.srt" becomes "File: ", the path of app and "/Film.srt".
    std::string Placed(std::string text) const {
        for (auto at = text.find_first_of("@#"); at != std::string::npos; at = text.find_first_of("@#", at)) {
            const std::string folder = (text[at] == '@' ? media : app).string();
            text.replace(at, 1, folder);
            // The search goes on behind the inserted path. Otherwise a folder name that holds one
            // of the signs would be replaced again and again.
            at += folder.size();
        }
        return text;
    }
};

// Every row gets the same files, and its arguments pick the one that matters. The whole of
// standard error is compared, so an extra or missing line fails, and standard output must stay
// empty.
TEST_P(Reports, TellWhatTheWindowWouldShow) {
    WriteBytes(media / "Film.srt", Ansi);
    WriteBytes(media / "My Film.srt", Ansi);
    WriteBytes(media / "Film.txt", Ansi);
    WriteBytes(media / "Ready.srt", Utf8Text);
    WriteBytes(media / ".Hidden.srt", Ansi);
    WriteBytes(media / "Russian.srt", Russian1251);
    // Gives the relative path a file to find. Ready.srt is left out of app on purpose: it exists
    // in the working folder, and the row "relative missing file" expects it not to be found there.
    WriteBytes(app / "Film.srt", Ansi);
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) arguments.push_back(Placed(argument));
    RunOptions options;
    options.workingFolder = media.string();  // not where a relative path is looked up
    const RunResult result = RunProgram(exe.string(), arguments, options);
    EXPECT_EQ(result.exitStatus, GetParam().status);
    EXPECT_EQ(result.err, Placed(GetParam().err));
    EXPECT_EQ(result.out, "");
    if (!GetParam().output.empty()) {
        EXPECT_EQ(ReadBytes(media / GetParam().output), Utf8Text);
    }
}

// Ends in the middle of a sentence; the rows add the quoted code and the rest. Being a
// std::string, it lets + join the literals on both sides.
const std::string Converted = "Actions taken: Converted file to UTF-8, removed Byte Order Mark, and added ";
// The page a legacy file was read in, and why.
const std::string ReadAsGerman = "Read as Windows-1252 (German), the session's page\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, Reports,
    ::testing::Values(
        ReportRow{"legacy file converted and named", {"--report", "@/Film.srt", "/lang=en_US"}, 0,
                  "File: @/Film.srt\nDone: File Film.en_US.srt is now ready for upload.\n" + Converted +
                      "\"en_US\" language code to filename.\n" + ReadAsGerman,
                  "Film.en_US.srt"},
        ReportRow{"default code", {"--report", "@/Film.srt"}, 0,
                  "File: @/Film.srt\nDone: File Film.de_DE.srt is now ready for upload.\n" + Converted +
                      "\"de_DE\" language code to filename.\n" + ReadAsGerman,
                  "Film.de_DE.srt"},
        ReportRow{"quoted path with spaces", {"--report", "\"@/My Film.srt\"", "/LANG=fr_FR"}, 0,
                  "File: @/My Film.srt\nDone: File My Film.fr_FR.srt is now ready for upload.\n" + Converted +
                      "\"fr_FR\" language code to filename.\n" + ReadAsGerman,
                  "My Film.fr_FR.srt"},
        ReportRow{"nothing to do", {"--report", "@/Ready.srt", "/lang=overwrite"}, 0,
                  "File: @/Ready.srt\nDone: File Ready.srt is ready for upload.\nActions taken: None.\n",
                  "Ready.srt"},
        ReportRow{"relative path is the program folder's", {"--report", "Film.srt", "/lang=overw"}, 0,
                  "File: #/Film.srt\nDone: File Film.srt is now ready for upload.\n"
                  "Actions taken: Converted file to UTF-8, removed Byte Order Mark. "
                  "The original file has been overwritten.\n" + ReadAsGerman,
                  ""},
        ReportRow{"legacy file of another page", {"--report", "@/Russian.srt", "/lang=overw"}, 0,
                  "File: @/Russian.srt\nDone: File Russian.srt is now ready for upload.\n"
                  "Actions taken: Converted file to UTF-8, removed Byte Order Mark. "
                  "The original file has been overwritten.\n"
                  "Read as Windows-1251 (Russian); the session's page 1252 reads as no language\n",
                  ""},
        ReportRow{"missing file", {"--report", "@/Missing.srt"}, 1,
                  "File: @/Missing.srt\nError: No such file.\n", ""},
        ReportRow{"relative missing file", {"--report", "Ready.srt"}, 1,
                  "File: #/Ready.srt\nError: No such file.\n", ""},
        ReportRow{"folder", {"--report", "@"}, 1, "File: @\nError: A folder, not a file.\n", ""},
        ReportRow{"hidden file", {"--report", "@/.Hidden.srt"}, 1,
                  "File: @/.Hidden.srt\nError: A hidden file: not converted.\n", ""},
        ReportRow{"not a subtitle file", {"--report", "@/Film.txt"}, 1,
                  "File: @/Film.txt\nError: Not a valid .srt subtitle file.\n"
                  "Actions taken: (No file loaded)\n",
                  ""},
        ReportRow{"output that cannot be written", {"--report", "@/Film.srt", "/lang=ab/cd"}, 1,
                  "File: @/Film.srt\nError: Couldn't write output file Film.ab/cd.srt.\n"
                  "Actions taken: None. (Couldn't write output file. Make sure you have write "
                  "permissions to the folder from where you dragged the source file.)\n",
                  ""},
        ReportRow{"no file named", {"--report"}, 1, "ondrel: --report needs a FILE; see ondrel --help\n", ""}),
    test::RowName);
// clang-format on

// UTF-8 with a stray legacy byte: converted, and the report tells how it
// was read, the stray byte's line counted from 1.
TEST_F(Reports, SayWhereStrayLegacyBytesWereRead) {
    // The literal is split after \x9F because the next letter, 'e', is a hexadecimal digit and
    // would be taken into the escape.
    const std::string cue =
        "00:00:01,000 --> 00:00:02,000\nGr\xC3\xBC\xC3\x9F"
        "e aus M\xC3\xBCnchen\n\n";
    WriteBytes(media / "Mixed.srt",
               "1\n" + cue + "2\n" + cue + "3\n00:00:03,000 --> 00:00:04,000\nCaf\xE9\n");
    const RunResult result = RunProgram(exe.string(), {"--report", (media / "Mixed.srt").string()});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err,
              Placed("File: @/Mixed.srt\nDone: File Mixed.de_DE.srt is now ready for upload.\n" + Converted +
                     "\"de_DE\" language code to filename.\n"
                     "Read as UTF-8 with 1 stray byte read in Windows-1252 (line 11)\n"));
    // Just the stray byte changes, from E9 to C3 A9. The sequences that were valid before must
    // come through byte for byte and not be encoded twice.
    EXPECT_EQ(ReadBytes(media / "Mixed.de_DE.srt"),
              "1\n" + cue + "2\n" + cue + "3\n00:00:03,000 --> 00:00:04,000\nCaf\xC3\xA9\n");
}

// What an upload to Facebook would trip on, after the report: a code that
// Facebook does not know, and the written text's SubRip structure; and many
// files at once, each as one file would be. The inputs are UTF-8 with a
// letter beyond ASCII, so that their reading is no part of the report.
class UploadReports : public Reports {};

// Runs the rows of this suite on inputs of its own; Placed comes from Reports. With several files
// the expected text is one report after the other, parted by a blank line, and one failed file is
// enough for status 1.
TEST_P(UploadReports, WarnAndTellEachFile) {
    WriteBytes(media / "Ready.srt", Utf8Text);
    WriteBytes(media / "Other.srt", Utf8Text);
    WriteBytes(media / "Film.txt", Ansi);
    WriteBytes(media / "Broken.srt",
               "1\n00:00:01.000 --> 00:00:02,000\n\xC3\x84\n\n3\n00:00:03,000 --> 00:00:04,000\nB\n\n"
               "2\n00:00:05,000 --> 00:00:04,000\nC\n\nThe End\n");
    // Holds no time line at all, which must give the one message about missing blocks and not a
    // warning for each line.
    WriteBytes(media / "Notes.srt", "Einkaufsliste:\nM\xC3\xBCsli\n");
    std::string many;
    for (int i = 0; i < 12; ++i)
        many +=
            "00:00:01,000 --> 00:00:02,000\nGr\xC3\xBC\xC3\x9F"
            "e\n\n";
    WriteBytes(media / "Many.srt", many);
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) arguments.push_back(Placed(argument));
    const RunResult result = RunProgram(exe.string(), arguments);
    EXPECT_EQ(result.exitStatus, GetParam().status);
    EXPECT_EQ(result.err, Placed(GetParam().err));
    EXPECT_EQ(result.out, "");
    // One file for each row, also where two are converted; the other one is covered by its report.
    if (!GetParam().output.empty()) {
        EXPECT_EQ(ReadBytes(media / GetParam().output), Utf8Text);
    }
}

// No word of a conversion and no "Read as" line, because the input is already UTF-8 and is just
// written under a new name.
const std::string ReadyEnUs =
    "Done: File Ready.en_US.srt is now ready for upload.\n"
    "Actions taken: Added \"en_US\" language code to filename.\n";
const std::string OtherEnUs =
    "Done: File Other.en_US.srt is now ready for upload.\n"
    "Actions taken: Added \"en_US\" language code to filename.\n";
// For UTF-8 files with the overwriting code, where nothing is left to change. Their report says
// "is ready", while a file that was written "is now ready".
const std::string NoneDone = "Actions taken: None.\n";
// Follows the quoted time line in the warning, hence the leading space. A hint in parentheses may
// come after it, so it has no line end.
const std::string NotOfTheForm = " not in HH:MM:SS,mmm --> HH:MM:SS,mmm form";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, UploadReports,
    ::testing::Values(
        ReportRow{"code in the wrong case", {"--report", "@/Ready.srt", "/lang=de_de"}, 0,
                  "File: @/Ready.srt\nDone: File Ready.de_de.srt is now ready for upload.\n"
                  "Actions taken: Added \"de_de\" language code to filename.\n"
                  "Warning: \"de_de\" is not a Facebook locale (did you mean \"de_DE\"?)\n",
                  "Ready.de_de.srt"},
        ReportRow{"Arabic of the Emirates", {"--report", "@/Ready.srt", "/lang=ar_AE"}, 0,
                  "File: @/Ready.srt\nDone: File Ready.ar_AE.srt is now ready for upload.\n"
                  "Actions taken: Added \"ar_AE\" language code to filename.\n"
                  "Warning: \"ar_AE\" is not a Facebook locale (did you mean \"ar_AR\"?)\n",
                  "Ready.ar_AE.srt"},
        ReportRow{"nothing near", {"--report", "@/Ready.srt", "/lang=xx_XX"}, 0,
                  "File: @/Ready.srt\nDone: File Ready.xx_XX.srt is now ready for upload.\n"
                  "Actions taken: Added \"xx_XX\" language code to filename.\n"
                  "Warning: \"xx_XX\" is not a Facebook locale\n",
                  "Ready.xx_XX.srt"},
        ReportRow{"Facebook's Arabic", {"--report", "@/Ready.srt", "/lang=ar_AR"}, 0,
                  "File: @/Ready.srt\nDone: File Ready.ar_AR.srt is now ready for upload.\n"
                  "Actions taken: Added \"ar_AR\" language code to filename.\n",
                  "Ready.ar_AR.srt"},
        ReportRow{"structure warnings", {"--report", "@/Broken.srt", "/lang=overw"}, 0,
                  "File: @/Broken.srt\nDone: File Broken.srt is ready for upload.\n" + NoneDone +
                  "Warning: line 2: time line \"00:00:01.000 --> 00:00:02,000\"" + NotOfTheForm +
                      " (a dot for the comma)\n"
                  "Warning: line 9: number 2 after 3: numbers out of order\n"
                  "Warning: line 10: cue ends before it starts: \"00:00:05,000 --> 00:00:04,000\"\n"
                  "Warning: line 13: text after the last block that is not a block\n",
                  ""},
        ReportRow{"not SRT at all", {"--report", "@/Notes.srt", "/lang=overw"}, 0,
                  "File: @/Notes.srt\nDone: File Notes.srt is ready for upload.\n" + NoneDone +
                  "Warning: no subtitle blocks found (not an SRT file)\n",
                  ""},
        ReportRow{"at most ten structure warnings", {"--report", "@/Many.srt", "/lang=overw"}, 0,
                  "File: @/Many.srt\nDone: File Many.srt is ready for upload.\n" + NoneDone +
                  "Warning: line 1: block without a number line\nWarning: line 4: block without a number line\n"
                  "Warning: line 7: block without a number line\nWarning: line 10: block without a number line\n"
                  "Warning: line 13: block without a number line\nWarning: line 16: block without a number line\n"
                  "Warning: line 19: block without a number line\nWarning: line 22: block without a number line\n"
                  "Warning: line 25: block without a number line\nWarning: line 28: block without a number line\n"
                  "(2 more warnings not shown)\n",
                  ""},
        ReportRow{"two files, one code for both", {"--report", "@/Ready.srt", "@/Other.srt", "/lang=en_US"}, 0,
                  "File: @/Ready.srt\n" + ReadyEnUs + "\nFile: @/Other.srt\n" + OtherEnUs, "Other.en_US.srt"},
        ReportRow{"the code before the files", {"--report", "/LANG=en_US", "@/Ready.srt", "@/Other.srt"}, 0,
                  "File: @/Ready.srt\n" + ReadyEnUs + "\nFile: @/Other.srt\n" + OtherEnUs, "Ready.en_US.srt"},
        ReportRow{"a missing file among them", {"--report", "@/Missing.srt", "@/Ready.srt"}, 1,
                  "File: @/Missing.srt\nError: No such file.\n\nFile: @/Ready.srt\n"
                  "Done: File Ready.de_DE.srt is now ready for upload.\n"
                  "Actions taken: Added \"de_DE\" language code to filename.\n",
                  "Ready.de_DE.srt"},
        ReportRow{"a file that is not a subtitle among them", {"--report", "@/Film.txt", "@/Ready.srt", "/lang=en_US"}, 1,
                  "File: @/Film.txt\nError: Not a valid .srt subtitle file.\nActions taken: (No file loaded)\n\n"
                  "File: @/Ready.srt\n" + ReadyEnUs,
                  "Ready.en_US.srt"},
        ReportRow{"relative files are the program folder's", {"--report", "Ready.srt", "@/Ready.srt", "/lang=en_US"}, 1,
                  "File: #/Ready.srt\nError: No such file.\n\nFile: @/Ready.srt\n" + ReadyEnUs, "Ready.en_US.srt"},
        ReportRow{"each file with its quotes removed", {"--report", "\"@/Ready.srt\"", "\"@/Other.srt\"", "/lang=en_US"}, 0,
                  "File: @/Ready.srt\n" + ReadyEnUs + "\nFile: @/Other.srt\n" + OtherEnUs, "Other.en_US.srt"}),
    test::RowName);
// clang-format on

// The command line's package comes without the window: started for the
// window, it says how to get it.
struct MissingWindowRow {
    const char* name;
    std::vector<std::string> arguments;
    // Makes the test put a file where the program looks for its window, so that starting it fails
    // for another reason than a missing file.
    bool unusableCopy;  // a window program that is there but cannot run
    std::string err;    // exactly, or how it starts when it ends in "..."
};

void PrintTo(const MissingWindowRow& row, std::ostream* os) {
    *os << row.name;
}

class MissingWindow : public CommandLineRun, public ::testing::WithParamInterface<MissingWindowRow> {};

TEST_P(MissingWindow, SaysSoInOneLine) {
    if (GetParam().unusableCopy) {
        fs::create_directories(app / "lib" / "ondrel");
        WriteBytes(app / "lib" / "ondrel" / "ondrel-window", "not a program");
        // Without any execute bit the start is refused even to root, so the row gives the same
        // result whoever runs the tests.
        fs::permissions(app / "lib" / "ondrel" / "ondrel-window",
                        fs::perms::owner_read | fs::perms::owner_write);
    }
    const RunResult result = RunProgram(exe.string(), GetParam().arguments);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    const std::string& expected = GetParam().err;
    // The three dots are cut off and the rest must be the beginning of the message. What follows
    // it is the reason for the failed start, which the row leaves open.
    if (expected.ends_with("...")) {
        EXPECT_TRUE(result.err.starts_with(expected.substr(0, expected.size() - 3))) << result.err;
    } else {
        EXPECT_EQ(result.err, expected);
    }
    // Also holds for the rows that compare just the beginning: the message is one line and ends
    // with a line break.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// With its line break it is the whole of standard error for the MissingWindow rows. Options uses
// it as a beginning when the build has no window.
const std::string NotInstalled = "ondrel: the window is not installed; to get it: apt install ondrel-gui\n";

INSTANTIATE_TEST_SUITE_P(
    Rows, MissingWindow,
    ::testing::Values(
        MissingWindowRow{"no arguments", {}, false, NotInstalled},
        MissingWindowRow{"window option with a file", {"--window", "/tmp/a.srt"}, false, NotInstalled},
        MissingWindowRow{
            "there but not executable", {}, true, "ondrel: the window program cannot be started: ..."}),
    test::RowName);

// What cannot be written out is an error, not a silent success.
TEST(FullOutput, FailsWithAMessage) {
    for (const char* option : {"--help", "--version"}) {
        // The shell takes the program as $0 and the option as $1, so neither needs quoting inside
        // the script. Since exec replaces the shell, the status and standard error are the
        // program's own. Writes to /dev/full fail as on a full disk.
        const RunResult result =
            RunProgram("/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", ONDREL_EXECUTABLE, option});
        EXPECT_EQ(result.exitStatus, 1) << option;
        EXPECT_TRUE(result.err.starts_with("ondrel: cannot write ")) << option << ": " << result.err;
        EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
    }
}

// The options, only as the first argument and spelled exactly so; any
// other spelling is the plain command line, silent with status 0.
struct OptionRow {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    // An empty text here or in errStart is stricter than a beginning: the stream must then be
    // empty.
    std::string outStart;  // what standard output begins with
    std::string errStart;
};

void PrintTo(const OptionRow& row, std::ostream* os) {
    *os << row.name;
}

// Runs the program where it was built and not a copy, so that a window program built with it can
// be found. No files are prepared, because the rows name none that have to exist.
class Options : public ::testing::TestWithParam<OptionRow> {};

TEST_P(Options, AnswerAsTheyShould) {
    test::RunOptions options;
    options.environment = {"PATH=/usr/bin:/bin", "LC_ALL=en_US.UTF-8"};  // no display
    // The environment is set afresh above, so the sanitizer settings of the test run are handed on
    // by name. Without them an instrumented program would run with other options than the tests
    // do.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name))
            options.environment.push_back(std::string(name) + "=" + value);
    const RunResult result = RunProgram(ONDREL_EXECUTABLE, GetParam().arguments, options);
    EXPECT_EQ(result.exitStatus, GetParam().status) << result.err;
    EXPECT_TRUE(result.out.starts_with(GetParam().outStart)) << result.out;
    EXPECT_TRUE(result.err.starts_with(GetParam().errStart)) << result.err;
    // Every string starts with an empty one, so the check above says nothing for such a row and
    // emptiness is asked for separately.
    if (GetParam().errStart.empty()) {
        EXPECT_EQ(result.err, "");
    }
    if (GetParam().outStart.empty()) {
        EXPECT_EQ(result.out, "");
    }
}

// Built without the window, window mode finds no window program, as where
// only the command line's package is installed.
const std::string NoDisplay =
    ONDREL_WINDOW_BUILT ? "ondrel: cannot open a display for the window" : NotInstalled;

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
        OptionRow{"report as the second argument is a path", {"x.srt", "--report"}, 0, "", ""},
        OptionRow{"report in other letter case is a path", {"--Report", "x.srt"}, 0, "", ""},
        OptionRow{"other letter case is a path", {"--HELP"}, 0, "", ""},
        OptionRow{"a space after it is a path", {"--version "}, 0, "", ""}),
    test::RowName);
// clang-format on

}  // namespace
}  // namespace ondrel
