/*
 * Exercises reading a subtitle file into UTF-8 and writing it out again, on real files in
 * temporary folders. The table sends raw bytes through ReadAsShipped and compares code page, mark
 * and text, while further tests call ReadTextFile directly for its out parameters and its
 * failures. The write tests first read a source file to get a FileContent, move that into
 * WriteTextFile and then look at what the folder holds. WriteError is shared state: it reports a
 * failed write and also blocks the next one, so it must be false before a write that is meant to
 * succeed.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstring>

#include "Folder.h"
#include "PathParts.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/ShippedPath.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::Hex;
using test::ReadAsShipped;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct ReadRow {
    const char* name;
    std::string bytes;
    CodePage codePage;
    bool mark;
    std::u16string text;
};

// GoogleTest calls this for a failing row; without it the struct would be printed as raw bytes.
void PrintTo(const ReadRow& row, std::ostream* os) {
    *os << row.name;
}

class ReadTable : public ::testing::TestWithParam<ReadRow> {};

// The content is written as the program writes it: UTF-8 without mark.
TEST_P(ReadTable, ReadsFileAsDetected) {
    TempFolder folder;
    WriteBytes(folder / "in.srt", GetParam().bytes);
    const auto read = ReadAsShipped(folder / "in.srt");
    // Stops here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->codePage, GetParam().codePage);
    EXPECT_EQ(read->markFound, GetParam().mark);
    EXPECT_EQ(read->utf8, TextToUtf8(GetParam().text));
}

TEST(ReadTextFile, ReportsWhatItFound) {
    TempFolder folder;
    // Mark FE FF, then 00 41, which is one big-endian unit.
    WriteBytes(folder / "in.srt", Hex("FE FF 00 41"));
    CodePage codePage = 4242;
    bool mark = false;
    ASSERT_TRUE(ReadTextFile(Folder::Of((folder / "in.srt").string()), "in.srt", codePage, AutoDetect, mark));
    EXPECT_EQ(codePage, Utf16BE);
    EXPECT_TRUE(mark);
    WriteBytes(folder / "in.srt", "1");
    // Both variables still hold Utf16BE and true from the first call, so this also shows that they
    // are overwritten when no mark is found.
    ASSERT_TRUE(ReadTextFile(Folder::Of((folder / "in.srt").string()), "in.srt", codePage, AutoDetect, mark));
    EXPECT_EQ(codePage, SystemAnsi);
    EXPECT_FALSE(mark);
}

// FF FE 00 00 is both a UTF-16LE mark before U+0000 and the UTF-32LE mark; the longer one wins and
// 41 00 00 00 gives "A". In the C3 A4 E9 20 row the first pair is valid UTF-8 but E9 before 20 is
// not, so the whole file is ANSI and C3 A4 becomes two characters. After 2047 ASCII bytes, C3 is
// byte 2048 and A4 byte 2049, so a window of 2048 bytes ends inside the pair, which must not count
// as invalid. The 100000-byte rows differ only in their last bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadTable,
    ::testing::Values(ReadRow{"empty file -> ANSI, no mark, empty text", "", SystemAnsi, false, u""},
                      ReadRow{"only EF BB BF", Hex("EF BB BF"), Utf8, true, u""},
                      ReadRow{"FF FE alone -> UTF-32LE, empty", Hex("FF FE"), Utf32LE, true, u""},
                      ReadRow{"FF FE 41 00 42 00 -> AB", Hex("FF FE 41 00 42 00"), Utf16LE, true, u"AB"},
                      ReadRow{"FF FE 41 -> odd byte dropped", Hex("FF FE 41"), Utf16LE, true, u""},
                      ReadRow{"UTF-16LE starting with U+0000 reads as UTF-32LE",
                              Hex("FF FE 00 00 41 00 00 00"), Utf32LE, true, u"A"},
                      ReadRow{"FE FF 00 41", Hex("FE FF 00 41"), Utf16BE, true, u"A"},
                      ReadRow{"00 00 FE FF 00 00 00 41", Hex("00 00 FE FF 00 00 00 41"), Utf32BE, true, u"A"},
                      ReadRow{"C3 A4 without mark", Hex("C3 A4"), Utf8, false, u"\u00E4"},
                      ReadRow{"UTF-8 with mark", Hex("EF BB BF 41 C3 A4"), Utf8, true, u"A\u00E4"},
                      ReadRow{"ASCII -> ANSI, bytes unchanged", "1\r\nHi\n", SystemAnsi, false, u"1\r\nHi\n"},
                      ReadRow{"C3 A4 E9 20 -> ANSI",
                              "Un caf" + Hex("E9") + " cr" + Hex("E8") + "me " + Hex("C3 A4 E9 20"),
                              SystemAnsi, false, u"Un caf\u00E9 cr\u00E8me \u00C3\u00A4\u00E9 "},
                      ReadRow{"100000 ASCII then C3 A4 -> UTF-8", std::string(100000, 'a') + Hex("C3 A4"),
                              Utf8, false, std::u16string(100000, u'a') + u"\u00E4"},
                      ReadRow{"100000 ASCII then E4 -> ANSI", std::string(100000, 'a') + Hex("E4"),
                              SystemAnsi, false, std::u16string(100000, u'a') + u"\u00E4"},
                      ReadRow{"2047 ASCII then C3 A4 cut by the window -> UTF-8",
                              std::string(2047, 'a') + Hex("C3 A4 0D 0A"), Utf8, false,
                              std::u16string(2047, u'a') + u"\u00E4\r\n"}),
    test::RowName);

// Large inputs are decoded inside their own buffer: the result must not
// depend on the size.
TEST(ReadTextFile, LargeFilesDecodeLikeSmallOnes) {
    TempFolder folder;
    std::string ansi;
    std::u16string expected;
    for (int i = 0; i < 200000; ++i) {
        ansi +=
            "Gr\xFC\xDF"
            "e\r\n";
        expected += u"Gr\u00FC\u00DFe\r\n";
    }
    for (const auto& [name, bytes, cp] :
         {std::tuple{"ansi.srt", ansi, SystemAnsi},
          std::tuple{"utf8.srt", Hex("EF BB BF") + TextToBytes(expected, Utf8), Utf8},
          std::tuple{"utf16.srt", Hex("FF FE") + TextToBytes(expected, Utf16LE), Utf16LE},
          std::tuple{"utf32.srt", Hex("00 00 FE FF") + TextToBytes(expected, Utf32BE), Utf32BE}}) {
        WriteBytes(folder / name, bytes);
        const auto read = ReadAsShipped(folder / name);
        ASSERT_TRUE(read.has_value()) << name;
        EXPECT_EQ(read->codePage, cp) << name;
        // Compared inside EXPECT_TRUE, so a failure does not print two texts of more than a
        // million bytes.
        EXPECT_TRUE(read->utf8 == TextToUtf8(expected)) << name;
    }
}

TEST(ReadTextFile, FailsForWhatIsNoReadableRegularFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "folder.srt");
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero, reached below through
    // a link, never ends, so a reader that took either for a plain file would hang.
    ASSERT_EQ(::mkfifo((folder / "fifo.srt").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.srt");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket.srt").string();
    // The address was zeroed and the last byte is left out of the copy, so the path stays
    // terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // No in.srt exists here; the path only serves to name the folder in which each name below is
    // looked up.
    const Folder held = Folder::Of((folder / "in.srt").string());
    for (const char* name : {"missing.srt", "folder.srt", "fifo.srt", "zero.srt", "socket.srt"}) {
        CodePage codePage;
        bool mark;
        EXPECT_FALSE(ReadTextFile(held, name, codePage, AutoDetect, mark).has_value()) << name;
    }
    ::close(sock);
}

// What the program writes: the content of a file as read, into a folder
// held open.
class WriteTextFileTest : public ::testing::Test {
protected:
    // The flag outlives a test, and one left true would keep the next test from writing.
    void SetUp() override { WriteError = false; }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // The content of a source file of these bytes, in a folder of its own.
    FileContent Content(const std::string& bytes) {
        // Kept apart from the target folder, so that folder.Contents() lists only what belongs to
        // the write.
        WriteBytes(sources / "source.srt", bytes);
        return Read(sources, "source.srt");
    }
    static FileContent Read(const TempFolder& in, const std::string& name) {
        CodePage codePage;
        bool mark;
        std::optional<FileContent> content =
            ReadTextFile(Folder::Of((in / name).string()), name, codePage, AutoDetect, mark);
        // ASSERT_TRUE cannot be used in a function that returns a value, so callers must name a
        // readable file.
        EXPECT_TRUE(content.has_value());
        return std::move(*content);
    }
    // Takes the content by rvalue, so each write needs a FileContent of its own.
    void Write(const std::string& name, FileContent&& content) const {
        WriteTextFile(Folder::Of(Path(name)), NameOf(Path(name)), std::move(content));
    }
    TempFolder folder;
    TempFolder sources;
};

TEST_F(WriteTextFileTest, WritesTheContentAsUtf8WithoutMark) {
    Write("a.srt", Content(Hex("EF BB BF 41 C3 A4 0D 0A")));
    EXPECT_FALSE(WriteError);
    EXPECT_EQ(ReadBytes(folder / "a.srt"), Hex("41 C3 A4 0D 0A"));
    Write("b.srt", Content(Hex("FE FF 00 41")));
    EXPECT_EQ(ReadBytes(folder / "b.srt"), Hex("41"));
}

TEST_F(WriteTextFileTest, ShorterTextLeavesNothingOfTheLongerFile) {
    // 1000 bytes against 5: overwriting in place without truncation would leave 995 of them.
    WriteBytes(folder / "a.srt", std::string(1000, 'x'));
    Write("a.srt", Content("short"));
    EXPECT_EQ(ReadBytes(folder / "a.srt"), "short");
}

TEST_F(WriteTextFileTest, EmptyTextGivesEmptyFile) {
    WriteBytes(folder / "a.srt", "old");
    Write("a.srt", Content(""));
    EXPECT_FALSE(WriteError);
    EXPECT_EQ(ReadBytes(folder / "a.srt"), "");
}

TEST_F(WriteTextFileTest, ReadThenWriteSamePath) {
    // The explicit length keeps the NUL in the middle; at 11 it also takes in the literal's
    // closing NUL, which therefore stands before E9. The lone E9 makes the file ANSI, and only
    // that byte changes, to C3 A9.
    const std::string bytes = std::string("1\r\n\0\rline\n", 11) + Hex("E9");
    WriteBytes(folder / "a.srt", bytes);
    Write("a.srt", Read(folder, "a.srt"));
    EXPECT_EQ(ReadBytes(folder / "a.srt"), std::string("1\r\n\0\rline\n", 11) + Hex("C3 A9"));
}

TEST_F(WriteTextFileTest, MissingFolderSetsWriteErrorAndCreatesNothing) {
    Write("missing/a.srt", Content("x"));
    EXPECT_TRUE(WriteError);
    EXPECT_TRUE(folder.Contents().empty());
}

TEST_F(WriteTextFileTest, WritesNothingWhileWriteErrorIsSet) {
    WriteBytes(folder / "a.srt", "keep");
    // Read while the flag is still false, so only the write meets it set.
    FileContent content = Content("new");
    WriteError = true;
    Write("a.srt", std::move(content));
    EXPECT_EQ(ReadBytes(folder / "a.srt"), "keep");
}

TEST_F(WriteTextFileTest, ReplacedFileKeepsPermissionsAndNoTemporaryRemains) {
    WriteBytes(folder / "a.srt", "old");
    ::chmod(Path("a.srt").c_str(), 0640);
    Write("a.srt", Content("new"));
    EXPECT_FALSE(WriteError);
    struct stat info {};
    ::stat(Path("a.srt").c_str(), &info);
    // The mask removes the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The full listing would show a leftover temporary file as a second entry. The outer
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(folder.Contents(), (decltype(folder.Contents()){{"a.srt", "new"}}));
}

TEST_F(WriteTextFileTest, TargetThatIsNoRegularFileIsAFailure) {
    std::filesystem::create_directory(folder / "dir.srt");
    ASSERT_EQ(::mkfifo(Path("fifo.srt").c_str(), 0644), 0);
    for (const char* name : {"dir.srt", "fifo.srt"}) {
        // Without this reset the failure on dir.srt would block the write to fifo.srt and make its
        // check pass by itself.
        WriteError = false;
        Write(name, Content("x"));
        EXPECT_TRUE(WriteError) << name;
    }
    EXPECT_EQ(folder.Contents().size(), 2u);
}

// For root too: a file that nobody may write is not replaced.
TEST_F(WriteTextFileTest, ReadOnlyTargetIsAFailureAndStaysAsItWas) {
    WriteBytes(folder / "a.srt", "old");
    ::chmod(Path("a.srt").c_str(), 0444);
    // Renaming a new file over a.srt needs write permission on the folder, not on the file, so
    // mode 0444 alone would not stop a replacement.
    Write("a.srt", Content("new"));
    EXPECT_TRUE(WriteError);
    EXPECT_EQ(folder.Contents(), (decltype(folder.Contents()){{"a.srt", "old"}}));
}

}  // namespace
}  // namespace ondrel
