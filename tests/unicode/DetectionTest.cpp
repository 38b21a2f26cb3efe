#include <gtest/gtest.h>

#include "support/CaseRows.h"
#include "support/TestSupport.h"
#include "unicode/modUnicode.h"

namespace ondrel {
namespace {

using test::Hex;

struct DetectionRow {
    const char* name;
    std::string bytes;
    CodePage codePage;
    bool mark;
    std::size_t contentStart;
};

void PrintTo(const DetectionRow& row, std::ostream* os) {
    *os << row.name;
}

class DetectionTable : public ::testing::TestWithParam<DetectionRow> {};

TEST_P(DetectionTable, FindsEncodingMarkAndContentStart) {
    const DetectionRow& row = GetParam();
    const Detection d = DetectEncoding(row.bytes, row.bytes.size());
    EXPECT_EQ(d.codePage, row.codePage);
    EXPECT_EQ(d.markFound, row.mark);
    EXPECT_EQ(d.contentStart, row.contentStart);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DetectionTable,
    ::testing::Values(
        DetectionRow{"FF FE 41 00 -> UTF-16LE", Hex("FF FE 41 00"), Utf16LE, true, 2},
        DetectionRow{"FF FE 00 41 -> UTF-16LE (b4 not 00)", Hex("FF FE 00 41"), Utf16LE, true, 2},
        DetectionRow{"FF FE 41 -> UTF-16LE", Hex("FF FE 41"), Utf16LE, true, 2},
        DetectionRow{"FF FE 00 00 -> UTF-32LE", Hex("FF FE 00 00 41 00 00 00"), Utf32LE, true, 4},
        DetectionRow{"FF FE alone -> UTF-32LE (missing bytes are 00)", Hex("FF FE"), Utf32LE, true, 4},
        DetectionRow{"FF 41 -> no mark", Hex("FF 41"), SystemAnsi, false, 0},
        DetectionRow{"FE FF -> UTF-16BE", Hex("FE FF 00 41"), Utf16BE, true, 2},
        DetectionRow{"FE 41 -> no mark", Hex("FE 41"), SystemAnsi, false, 0},
        DetectionRow{"EF BB BF -> UTF-8", Hex("EF BB BF"), Utf8, true, 3},
        DetectionRow{"EF BB -> no mark, unfinished sequence", Hex("EF BB"), SystemAnsi, false, 0},
        DetectionRow{"EF BB 41 -> no mark", Hex("EF BB 41"), SystemAnsi, false, 0},
        DetectionRow{"00 00 FE FF -> UTF-32BE", Hex("00 00 FE FF 00 00 00 41"), Utf32BE, true, 4},
        DetectionRow{"00 00 FF FE -> no mark", Hex("00 00 FF FE"), SystemAnsi, false, 0},
        DetectionRow{"00 41 -> no mark", Hex("00 41"), SystemAnsi, false, 0},
        DetectionRow{"empty -> ANSI", "", SystemAnsi, false, 0},
        DetectionRow{"C3 A4 -> UTF-8 without mark", Hex("C3 A4"), Utf8, false, 0},
        DetectionRow{"EF BB BF before Latin-1 -> still UTF-8 by mark", Hex("EF BB BF E9"), Utf8, true, 3}),
    test::RowNumber);

struct Utf8TestRow {
    const char* name;
    std::string window;
    bool looksLikeUtf8;
};

void PrintTo(const Utf8TestRow& row, std::ostream* os) {
    *os << row.name;
}

class Utf8Test : public ::testing::TestWithParam<Utf8TestRow> {};

TEST_P(Utf8Test, Answers) {
    EXPECT_EQ(LooksLikeUTF8(GetParam().window), GetParam().looksLikeUtf8);
}

std::string Ascii(std::size_t n) {
    return std::string(n, 'a');
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8Test,
    ::testing::Values(
        Utf8TestRow{"pure ASCII -> false", "Hello, world\r\n", false},
        Utf8TestRow{"C3 A4 -> true", Hex("C3 A4"), true},
        Utf8TestRow{"C3 A4 then E9 20 -> false at the 20", Hex("C3 A4 E9 20"), false},
        Utf8TestRow{"lone continuation byte -> false", Hex("41 80"), false},
        Utf8TestRow{"F8 -> false", Hex("F8 80 80 80 80"), false},
        Utf8TestRow{"FF -> false", Hex("FF"), false},
        Utf8TestRow{"overlong C0 80 passes", Hex("C0 80"), true},
        Utf8TestRow{"encoded surrogate ED A0 80 passes", Hex("ED A0 80"), true},
        Utf8TestRow{"F7 BF BF BF passes", Hex("F7 BF BF BF"), true},
        Utf8TestRow{"cut-off sequence at the end neither counts nor fails", Hex("E2 82"), false},
        Utf8TestRow{"complete sequence then cut-off one -> true", Hex("C3 A4 E2 82"), true},
        Utf8TestRow{"2048 ASCII then C3 A4: beyond the window", Ascii(2048) + Hex("C3 A4"), false},
        Utf8TestRow{"2046 ASCII then C3 A4: last pair inside", Ascii(2046) + Hex("C3 A4"), true},
        Utf8TestRow{"2047th byte lead, nothing earlier -> false", Ascii(2047) + Hex("C3 A4"), false},
        Utf8TestRow{"2048th byte lead after a complete one -> true",
                    Hex("C3 A4") + Ascii(2045) + Hex("C3 A4"), true},
        Utf8TestRow{"break after the window is not seen", Hex("C3 A4") + Ascii(2046) + Hex("FF"), true}),
    test::RowNumber);

// The test window ends at the file's 2048th byte, even when the file is longer.
TEST(DetectEncoding, TestsOnlyTheFirst2048Bytes) {
    const std::string file = Ascii(2047) + Hex("C3 A4");
    EXPECT_EQ(DetectEncoding(file, file.size()).codePage, SystemAnsi);
    const std::string exact = Ascii(2046) + Hex("C3 A4");
    EXPECT_EQ(DetectEncoding(exact, exact.size()).codePage, Utf8);
}

}  // namespace
}  // namespace ondrel
