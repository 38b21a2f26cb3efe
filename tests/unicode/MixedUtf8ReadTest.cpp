// Files of UTF-8 with a few stray legacy bytes, read and written out again
// as a user's file is; and the files that look like them but are not.
#include <gtest/gtest.h>

#include "FileContent.h"
#include "Utf8.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"
#include "support/ShippedPath.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Numbered cues of a German subtitle as UTF-8, about 80 bytes each; the cues
// in `odd` get one more line, `oddLine`.
std::string GermanCues(int count, std::initializer_list<int> odd, const std::string& oddLine) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        text += std::to_string(n) + "\r\n00:00:" + (n < 10 ? "0" : "") + std::to_string(n % 60) +
                ",000 --> 00:01:00,000\r\nSch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
                "e aus M\xC3\xBCnchen.\r\n";
        if (std::find(odd.begin(), odd.end(), n) != odd.end()) text += oddLine + "\r\n";
        text += "\r\n";
    }
    return text;
}

std::string JapaneseCues(int count, int odd, const std::string& oddLine) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        text += std::to_string(n) + "\r\n00:00:0" + std::to_string(n) +
                ",000 --> 00:00:09,000\r\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE5\xAD\x97\xE5"
                "\xB9\x95\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82\r\n";  // 日本語の字幕です。
        if (n == odd) text += oddLine + "\r\n";
        text += "\r\n";
    }
    return text;
}

struct MixedRow {
    const char* name;
    const char* locale;  // the session's
    std::u16string langCode;
    std::string bytes;     // of the file
    CodePage codePage;     // as ReadTextFile reports it
    std::string expected;  // the text, as UTF-8
};

void PrintTo(const MixedRow& row, std::ostream* os) {
    *os << row.name;
}

class MixedFiles : public ::testing::TestWithParam<MixedRow> {};

TEST_P(MixedFiles, ReadAndWrittenAsTheTextTheyHold) {
    const MixedRow& row = GetParam();
    const test::SessionLocale session(row.locale);
    TempFolder folder;
    WriteBytes(folder / "in.srt", row.bytes);
    const auto read = test::ReadAsShipped(folder / "in.srt", AutoDetect, row.langCode);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->codePage, row.codePage);
    EXPECT_FALSE(read->markFound);
    // Written out straight from the raw bytes.
    EXPECT_EQ(read->utf8, row.expected);
}

const std::string Cafe = "Caf\xC3\xA9 am Eck.";   // "Café am Eck." as UTF-8
const std::string StrayCafe = "Caf\xE9 am Eck.";  // the é as the single byte of 1252
const std::string Fuenf = "F\xC3\xBCnf \xC3\xA0 la carte, voil\xC3\xA0.";
const std::string StrayFuenf = "F\xFCnf \xE0 la carte, voil\xC3\xA0.";  // ü and the first à stray

// 1252 typed into a 1252 editor; the "Ã©" in it is C3 A9, a valid pair.
const std::string Legacy1252 =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9 cr\xE8me br\xFBl\xE9"
    "e, na\xEFve \xC3\xA9t\xE9.\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nS\xE9"
    "ance \xE0 l'h\xF4tel.\r\n";
const std::string Legacy1252Read =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
    "e, na\xC3\xAFve \xC3\x83\xC2\xA9t\xC3\xA9.\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nS\xC3\xA9"
    "ance \xC3\xA0 l'h\xC3\xB4tel.\r\n";

const std::string Tiny = "1\r\n00:00:01,000 --> 00:00:02,000\r\nM\xC3\xBCnchen caf\xE9\r\n";
const std::string TinyRead = "1\r\n00:00:01,000 --> 00:00:02,000\r\nM\xC3\x83\xC2\xBCnchen caf\xC3\xA9\r\n";

// "Café München" read as 1252 once and stored as UTF-8: valid UTF-8 of mojibake.
const std::string DoubleEncoded = "Caf\xC3\x83\xC2\xA9 M\xC3\x83\xC2\xBCnchen";

// "ア" (83 41, its trail byte ASCII) and "字" (8E 9A) in Shift_JIS.
const std::string StrayShiftJis = "\x83\x41\xE3\x83\xAB\xE3\x83\x90\xE3\x82\xA4\xE3\x83\x88\x8E\x9A";
const std::string ShiftJisRead = "\xE3\x82\xA2\xE3\x83\xAB\xE3\x83\x90\xE3\x82\xA4\xE3\x83\x88\xE5\xAD\x97";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, MixedFiles,
    ::testing::Values(
        MixedRow{"stray E9 within the first 2048 bytes is an e acute, the rest stays UTF-8",
                 "de_DE.UTF-8", u"de_DE", GermanCues(10, {3}, StrayCafe), Utf8, GermanCues(10, {3}, Cafe)},
        MixedRow{"stray E9 after the 2048th byte is an e acute, not U+FFFD",
                 "de_DE.UTF-8", u"de_DE", GermanCues(40, {35}, StrayCafe), Utf8, GermanCues(40, {35}, Cafe)},
        MixedRow{"several stray bytes each read in 1252",
                 "de_DE.UTF-8", u"(None)", GermanCues(12, {2, 7}, StrayFuenf) , Utf8,
                 GermanCues(12, {2, 7}, Fuenf)},
        MixedRow{"stray Shift_JIS lead bytes in a Japanese session take their trail bytes",
                 "ja_JP.UTF-8", u"ja_JP", JapaneseCues(4, 2, StrayShiftJis), Utf8,
                 JapaneseCues(4, 2, ShiftJisRead)},
        MixedRow{"real 1252 text with an accidental valid pair stays 1252",
                 "de_DE.UTF-8", u"de_DE", Legacy1252, SystemAnsi, Legacy1252Read},
        MixedRow{"tiny file with one sequence and one stray byte stays legacy",
                 "de_DE.UTF-8", u"de_DE", Tiny, SystemAnsi, TinyRead},
        MixedRow{"double-encoded UTF-8 is valid UTF-8 and stays as it is",
                 "de_DE.UTF-8", u"de_DE", GermanCues(3, {2}, DoubleEncoded), Utf8,
                 GermanCues(3, {2}, DoubleEncoded)},
        MixedRow{"a sequence cut by the end is no stray byte: U+FFFD as before",
                 "de_DE.UTF-8", u"de_DE", GermanCues(3, {}, "") + "\xC3", Utf8,
                 GermanCues(3, {}, "") + "\xEF\xBF\xBD"},
        MixedRow{"a run of four stray bytes after the first window is no stray: U+FFFD as before",
                 "de_DE.UTF-8", u"de_DE", GermanCues(40, {35}, "\xC4\xD6\xDC\xDF"), Utf8,
                 GermanCues(40, {35}, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")}),
    test::RowName);
// clang-format on

}  // namespace
}  // namespace ondrel
