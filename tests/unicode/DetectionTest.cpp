/*
 * Checks how the encoding of a file is decided, at three depths: a file written to disk and read
 * back with its mark, a single window of bytes, and a whole content that has no mark. Each depth
 * has its own rows and one test body that runs on every row. The window rows fix what one window
 * can tell, including that it can leave the question open; the whole-content rows then show how an
 * open window hands the decision to later bytes. Runs of ASCII set the distances, so that the
 * telling bytes fall just before, across or after the window's end at 2048 bytes.
 */
#include <gtest/gtest.h>

#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/ShippedPath.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::Hex;

// ASCII decides nothing by itself, so the length only moves what follows. Ascii(2046) + C3 A4 puts
// the pair at offsets 2046 and 2047, the last two of a window; with Ascii(2047) the A4 falls
// outside it.
std::string Ascii(std::size_t n) {
    return std::string(n, 'a');
}

struct DetectionRow {
    const char* name;
    std::string bytes;
    CodePage codePage;
    bool mark;
    // Length of the mark, 0 without one. It can exceed the size of the file: FF FE alone is taken
    // as a UTF-32LE mark and gives 4 for two bytes.
    std::size_t contentStart;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in place of a dump
// of the struct.
void PrintTo(const DetectionRow& row, std::ostream* os) {
    *os << row.name;
}

class DetectionTable : public ::testing::TestWithParam<DetectionRow> {};

// As the program reads the file; SystemAnsi stands for any legacy page,
// the one the page choice then picks.
TEST_P(DetectionTable, FindsEncodingMarkAndContentStart) {
    const DetectionRow& row = GetParam();
    test::TempFolder folder;
    test::WriteBytes(folder / "in.srt", row.bytes);
    const auto read = test::ReadAsShipped(folder / "in.srt");
    // Must end the test on failure, as the checks below dereference the result.
    ASSERT_TRUE(read.has_value());
    // A legacy row only rules out the five Unicode encodings, so it holds whichever ANSI page is
    // picked.
    if (row.codePage == SystemAnsi)
        EXPECT_TRUE(read->codePage != Utf8 && read->codePage != Utf16LE && read->codePage != Utf16BE &&
                    read->codePage != Utf32LE && read->codePage != Utf32BE)
            << read->codePage;
    else
        EXPECT_EQ(read->codePage, row.codePage);
    EXPECT_EQ(read->markFound, row.mark);
    // The mark is looked for again in the raw bytes, because the offset is checked on this result
    // and not on the read. No mark counts as offset 0.
    const std::optional<Detection> mark = DetectMark(row.bytes);
    EXPECT_EQ(mark ? mark->contentStart : 0, row.contentStart);
}

// clang-format off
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
        DetectionRow{"EF BB BF before Latin-1 -> still UTF-8 by mark", Hex("EF BB BF E9"), Utf8, true, 3},
        DetectionRow{"2048 ASCII then C3 A4 -> UTF-8 from the second window", Ascii(2048) + Hex("C3 A4"), Utf8, false, 0},
        DetectionRow{"2048 ASCII then E9 20 -> ANSI from the second window", Ascii(2048) + Hex("E9 20"), SystemAnsi, false, 0}),
    test::RowName);
// clang-format on

class Utf8WindowTest : public ::testing::TestWithParam<std::tuple<const char*, std::string, Utf8Verdict>> {};

TEST_P(Utf8WindowTest, Decides) {
    const auto& [name, window, verdict] = GetParam();
    EXPECT_EQ(TestUtf8Window(window), verdict) << name;
    // The yes-or-no form has no third answer: an undecided window, such as pure ASCII, must come
    // out false just like a broken one.
    EXPECT_EQ(LooksLikeUTF8(window), verdict == Utf8Verdict::Utf8) << name;
}

using Row = std::tuple<const char*, std::string, Utf8Verdict>;
// At least one complete sequence and no break inside the window. Only the shape counts, so the
// overlong C0 80 is enough.
constexpr auto Yes = Utf8Verdict::Utf8;
// A break inside the window, even after a complete sequence: in C3 A4 E9 20 the 20 is no
// continuation byte.
constexpr auto No = Utf8Verdict::NotUtf8;
// Neither of the two: nothing but ASCII, or a sequence that the window's end cuts off.
constexpr auto Open = Utf8Verdict::Undecided;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8WindowTest,
    ::testing::Values(
        Row{"pure ASCII is undecided", "Hello, world\r\n", Open},
        Row{"C3 A4 is UTF-8", Hex("C3 A4"), Yes},
        Row{"C3 A4 then E9 20 breaks at the 20", Hex("C3 A4 E9 20"), No},
        Row{"lone continuation byte breaks", Hex("41 80"), No},
        Row{"F8 breaks", Hex("F8 80 80 80 80"), No},
        Row{"FF breaks", Hex("FF"), No},
        Row{"overlong C0 80 passes", Hex("C0 80"), Yes},
        Row{"F7 BF BF BF passes", Hex("F7 BF BF BF"), Yes},
        Row{"cut-off sequence at the end neither counts nor fails", Hex("E2 82"), Open},
        Row{"complete sequence then cut-off one", Hex("C3 A4 E2 82"), Yes},
        Row{"2048 ASCII then C3 A4: beyond the window", Ascii(2048) + Hex("C3 A4"), Open},
        Row{"2046 ASCII then C3 A4: last pair inside", Ascii(2046) + Hex("C3 A4"), Yes},
        Row{"2048th byte a lead, nothing earlier", Ascii(2047) + Hex("C3 A4"), Open},
        Row{"2048th byte a lead after a complete one", Hex("C3 A4") + Ascii(2045) + Hex("C3 A4"), Yes},
        Row{"break after the window is not seen", Hex("C3 A4") + Ascii(2046) + Hex("FF"), Yes}),
    [](const auto& info) { return test::SanitizedName(std::get<0>(info.param)); });
// clang-format on

struct WholeFileRow {
    const char* name;
    std::string content;
    // False covers two cases: bytes that break the UTF-8 shape, and content without one complete
    // sequence, such as plain ASCII or an empty file.
    bool utf8;
};

void PrintTo(const WholeFileRow& row, std::ostream* os) {
    *os << row.name;
}

class WholeFileUtf8Test : public ::testing::TestWithParam<WholeFileRow> {};

// The first window with a verdict settles the file. C3 A4 at the start gives true although an FF
// follows at offset 3002, and E9 20 at the start gives false although C3 A4 comes later.
TEST_P(WholeFileUtf8Test, Decides) {
    EXPECT_EQ(IsUtf8WithoutMark(GetParam().content), GetParam().utf8);
}

const std::string Umlaut = Hex("C3 A4");     // ä in UTF-8
// The bytes after E4 are needed: E4 opens a three-byte sequence and the 20 breaks it, whereas E4
// as the last byte would only be cut off.
const std::string Latin1 = Hex("E4 20 61");  // ä in 1252, then " a"

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, WholeFileUtf8Test,
    ::testing::Values(
        WholeFileRow{"ASCII 2047 then UTF-8", Ascii(2047) + Umlaut, true},
        WholeFileRow{"ASCII 2048 then UTF-8", Ascii(2048) + Umlaut, true},
        WholeFileRow{"ASCII 4096 then UTF-8", Ascii(4096) + Umlaut, true},
        WholeFileRow{"ASCII 100000 then UTF-8", Ascii(100000) + Umlaut, true},
        WholeFileRow{"ASCII 100000 then UTF-8 and more ASCII", Ascii(100000) + Umlaut + Ascii(5000), true},
        WholeFileRow{"ASCII 2047 then Latin-1", Ascii(2047) + Latin1, false},
        WholeFileRow{"ASCII 4096 then Latin-1", Ascii(4096) + Latin1, false},
        WholeFileRow{"ASCII 100000 then Latin-1", Ascii(100000) + Latin1, false},
        WholeFileRow{"plain ASCII of any length is not UTF-8", Ascii(10000), false},
        WholeFileRow{"empty is not UTF-8", "", false},
        WholeFileRow{"sequence cut by the first window, completed in the second", Ascii(2047) + Umlaut + Ascii(10), true},
        WholeFileRow{"second window begins with a lone continuation byte", Ascii(3000) + Hex("A4") + Umlaut, false},
        WholeFileRow{"second window ends undecided with only its cut sequence", Ascii(3000) + Hex("E2 82"), false},
        WholeFileRow{"break in the first window wins over later UTF-8", Hex("E9 20") + Ascii(3000) + Umlaut, false},
        WholeFileRow{"UTF-8 in the first window wins over a later stray byte", Umlaut + Ascii(3000) + Hex("FF"), true},
        WholeFileRow{"second window: UTF-8, then a break after it", Ascii(3000) + Umlaut + Ascii(2100) + Hex("FF"), true},
        WholeFileRow{"second window: break after a complete sequence", Ascii(3000) + Umlaut + Hex("E9 20"), false}),
    test::RowName);
// clang-format on

}  // namespace
}  // namespace ondrel
