#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/CaseRows.h"
#include "support/TestSupport.h"
#include "unicode/AnsiCodePage.h"

namespace ondrel {
namespace {

using test::DecodeRow;
using test::EncodeRow;
using test::Hex;
using test::RowName;

class AnsiDecode : public ::testing::TestWithParam<DecodeRow> {};

TEST_P(AnsiDecode, AsWindows) {
    EXPECT_EQ(DecodeAnsi(GetParam().bytes, GetParam().codePage), GetParam().text);
}

// Where Windows' tables part from ICU's, and the framing of lead bytes.
INSTANTIATE_TEST_SUITE_P(
    SingleByteWindowsRows, AnsiDecode,
    ::testing::Values(
        DecodeRow{"1252 81 -> U+0081", 1252, Hex("81"), u"\u0081"},
        DecodeRow{"1252 8D 8F 90 9D -> the same C1 controls", 1252, Hex("8D 8F 90 9D"),
                  u"\u008D\u008F\u0090\u009D"},
        DecodeRow{"1252 80 -> U+20AC", 1252, Hex("80"), u"\u20AC"},
        DecodeRow{"1250 98 -> U+0098", 1250, Hex("98"), u"\u0098"},
        DecodeRow{"1254 8D -> U+008D", 1254, Hex("8D"), u"\u008D"},
        DecodeRow{"874 81 -> U+0081", 874, Hex("81"), u"\u0081"},
        DecodeRow{"874 DB-DE -> U+F8C1-U+F8C4", 874, Hex("DB DC DD DE"), u"\uF8C1\uF8C2\uF8C3\uF8C4"},
        DecodeRow{"874 FC-FF -> U+F8C5-U+F8C8", 874, Hex("FC FD FE FF"), u"\uF8C5\uF8C6\uF8C7\uF8C8"},
        DecodeRow{"1253 AA -> U+F8F9, not U+00AA", 1253, Hex("AA"), u"\uF8F9"},
        DecodeRow{"1253 D2 FF -> U+F8FA U+F8FB", 1253, Hex("D2 FF"), u"\uF8FA\uF8FB"},
        DecodeRow{"1255 CA -> U+05BA", 1255, Hex("CA"), u"\u05BA"},
        DecodeRow{"1255 D9-DF -> U+F88D-U+F893", 1255, Hex("D9 DA DB DC DD DE DF"),
                  u"\uF88D\uF88E\uF88F\uF890\uF891\uF892\uF893"},
        DecodeRow{"1255 FB FC FF -> U+F894 U+F895 U+F896", 1255, Hex("FB FC FF"), u"\uF894\uF895\uF896"},
        DecodeRow{"1257 A1 A5 -> U+F8FC U+F8FD", 1257, Hex("A1 A5"), u"\uF8FC\uF8FD"},
        DecodeRow{"1258 CC -> combining U+0300, not composed", 1258, Hex("41 CC"), u"A\u0300"},
        DecodeRow{"1251 bytes to Cyrillic", 1251, Hex("CF F0 E8"), u"\u041F\u0440\u0438"},
        DecodeRow{"NUL and controls pass", 1252, Hex("00 0A 1A 7F"), std::u16string(u"\0\n\u001A\u007F", 4)},
        DecodeRow{"unsupported page decodes as 1252", 437, Hex("80 81 E4"), u"\u20AC\u0081\u00E4"},
        DecodeRow{"empty input", 1252, "", u""}),
    test::RowName);

INSTANTIATE_TEST_SUITE_P(
    Page932, AnsiDecode,
    ::testing::Values(
        DecodeRow{"932 5C 7E -> backslash and tilde, not yen and overline", 932, Hex("5C 7E"), u"\\~"},
        DecodeRow{"932 1A 1C 7F stay the same controls", 932, Hex("1A 1C 7F"), u"\u001A\u001C\u007F"},
        DecodeRow{"932 80 -> U+0080", 932, Hex("80"), u"\u0080"},
        DecodeRow{"932 A0 -> U+F8F0", 932, Hex("A0"), u"\uF8F0"},
        DecodeRow{"932 FD FE FF -> U+F8F1-U+F8F3", 932, Hex("FD FE FF"), u"\uF8F1\uF8F2\uF8F3"},
        DecodeRow{"932 A1 DF -> halfwidth katakana", 932, Hex("A1 DF"), u"\uFF61\uFF9F"},
        DecodeRow{"932 pairs", 932, Hex("81 40 82 A0 41"), u"\u3000\u3042A"},
        DecodeRow{"932 NEC row 13 87 90 -> U+2252", 932, Hex("87 90"), u"\u2252"},
        DecodeRow{"932 IBM extension ED 40 -> U+7E8A", 932, Hex("ED 40"), u"\u7E8A"},
        DecodeRow{"932 user-defined F0 40 -> U+E000", 932, Hex("F0 40"), u"\uE000"},
        DecodeRow{"932 lead byte at end -> U+30FB", 932, Hex("41 81"), u"A\u30FB"},
        DecodeRow{"932 lead + undefined trail -> one U+30FB", 932, Hex("81 AD 41"), u"\u30FBA"},
        DecodeRow{"932 lead + LF -> one U+30FB, the LF taken", 932, Hex("81 0A 41"), u"\u30FBA"},
        DecodeRow{"932 lead + NUL -> U+30FB, then the NUL", 932, Hex("81 00 41"),
                  std::u16string(u"\u30FB\0A", 3)},
        DecodeRow{"932 lead + lead -> the second is the trail", 932, Hex("81 81 82 A0"), u"\uFF1D\u3042"},
        DecodeRow{"932 lead + halfwidth katakana byte: still the trail", 932, Hex("83 A1"), u"\u0393"}),
    test::RowName);

INSTANTIATE_TEST_SUITE_P(
    Pages936949950, AnsiDecode,
    ::testing::Values(DecodeRow{"936 80 -> U+20AC", 936, Hex("80"), u"\u20AC"},
                      DecodeRow{"936 FF -> U+F8F5", 936, Hex("FF"), u"\uF8F5"},
                      DecodeRow{"936 pairs", 936, Hex("B0 A1 81 40 A1 A1"), u"\u554A\u4E02\u3000"},
                      DecodeRow{"936 user-defined AA A1 -> U+E000", 936, Hex("AA A1"), u"\uE000"},
                      DecodeRow{"936 lead + invalid trail -> one '?'", 936, Hex("81 7F 41"), u"?A"},
                      DecodeRow{"936 lead byte at end -> '?'", 936, Hex("B0"), u"?"},
                      DecodeRow{"936 lead + NUL -> '?', then the NUL", 936, Hex("BF B4 C7 00 78"),
                                std::u16string(u"\u770B?\0x", 4)},
                      DecodeRow{"949 80 -> U+0080", 949, Hex("80"), u"\u0080"},
                      DecodeRow{"949 FF -> U+F8F7", 949, Hex("FF"), u"\uF8F7"},
                      DecodeRow{"949 pairs, the euro sign A2 E6", 949, Hex("B0 A1 A2 E6"), u"\uAC00\u20AC"},
                      DecodeRow{"949 user-defined C9 A1 -> U+E000", 949, Hex("C9 A1"), u"\uE000"},
                      DecodeRow{"949 lead + undefined trail -> one '?'", 949, Hex("81 40 41"), u"?A"},
                      DecodeRow{"949 lead byte at end -> '?'", 949, Hex("41 B0"), u"A?"},
                      DecodeRow{"950 80 -> U+0080", 950, Hex("80"), u"\u0080"},
                      DecodeRow{"950 FF -> U+F8F8", 950, Hex("FF"), u"\uF8F8"},
                      DecodeRow{"950 pairs, the euro sign A3 E1", 950, Hex("A4 40 A3 E1"), u"\u4E00\u20AC"},
                      DecodeRow{"950 user-defined 81 40 -> U+EEB8", 950, Hex("81 40"), u"\uEEB8"},
                      DecodeRow{"950 lead + undefined trail -> one '?'", 950, Hex("A3 FE 41"), u"?A"},
                      DecodeRow{"950 lead byte at end -> '?'", 950, Hex("A4"), u"?"}),
    test::RowName);

class AnsiEncode : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(AnsiEncode, AsWindows) {
    EXPECT_EQ(EncodeAnsi(GetParam().text, GetParam().codePage), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AnsiEncode,
    ::testing::Values(EncodeRow{"1252 U+20AC -> 80", 1252, u"\u20AC", Hex("80")},
                      EncodeRow{"1252 U+0081 -> 81", 1252, u"\u0081", Hex("81")},
                      EncodeRow{"1252 best fit U+0100 -> 'A'", 1252, u"\u0100", "A"},
                      EncodeRow{"1251 best fit U+00C0 -> 'A'", 1251, u"\u00C0", "A"},
                      EncodeRow{"1252 no best fit -> '?'", 1252, u"\u4E00", "?"},
                      EncodeRow{"1253 U+F8F9 -> AA", 1253, u"\uF8F9", Hex("AA")},
                      EncodeRow{"surrogate pair -> one '?' per half", 1252, u"\U0001F600", "??"},
                      EncodeRow{"932 U+30FB -> 81 45", 932, u"\u30FB", Hex("81 45")},
                      EncodeRow{"932 best fit U+00A5 -> 5C", 932, u"\u00A5", Hex("5C")},
                      EncodeRow{"932 U+FF5E -> 81 60", 932, u"\uFF5E", Hex("81 60")},
                      EncodeRow{"932 U+7E8A -> IBM extension FA 5C", 932, u"\u7E8A", Hex("FA 5C")},
                      EncodeRow{"932 default char is '?'", 932, u"\u0100", "?"},
                      EncodeRow{"936 pair and ASCII", 936, u"\u4E00A", Hex("D2 BB 41")},
                      EncodeRow{"unsupported page encodes as 1252", 437, u"\u20AC", Hex("80")},
                      EncodeRow{"empty text", 949, u"", ""}),
    test::RowName);

// Digests of Windows' output over every input, from tools/codepages/compare.py
// (run_reference.sh), which computes them from Windows' own conversions.
struct DigestRow {
    CodePage codePage;
    std::uint64_t decoding;  // every 1-byte, then every 2-byte input
    std::uint64_t encoding;  // every UTF-16 code unit but the surrogates
};

void PrintTo(const DigestRow& row, std::ostream* os) {
    *os << row.codePage;
}

class Fnv1a64 {
public:
    void Feed(unsigned char byte) { value_ = (value_ ^ byte) * 0x100000001B3ULL; }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

std::uint64_t DecodingDigest(CodePage codePage) {
    Fnv1a64 digest;
    auto feed = [&](const std::string& bytes) {
        const std::u16string text = DecodeAnsi(bytes, codePage);
        digest.Feed(static_cast<unsigned char>(text.size()));
        for (const char16_t unit : text) {
            digest.Feed(static_cast<unsigned char>(unit & 0xFF));
            digest.Feed(static_cast<unsigned char>(unit >> 8));
        }
    };
    for (int b = 0; b < 256; ++b) feed(std::string(1, static_cast<char>(b)));
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second)
            feed({static_cast<char>(first), static_cast<char>(second)});
    return digest.value();
}

std::uint64_t EncodingDigest(CodePage codePage) {
    Fnv1a64 digest;
    for (std::uint32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const std::string bytes = EncodeAnsi(std::u16string(1, static_cast<char16_t>(u)), codePage);
        digest.Feed(static_cast<unsigned char>(bytes.size()));
        for (const char c : bytes) digest.Feed(static_cast<unsigned char>(c));
    }
    return digest.value();
}

class AnsiFullCoverage : public ::testing::TestWithParam<DigestRow> {};

TEST_P(AnsiFullCoverage, EveryShortInputDecodesAsWindows) {
    EXPECT_EQ(DecodingDigest(GetParam().codePage), GetParam().decoding);
}

TEST_P(AnsiFullCoverage, EveryCodeUnitEncodesAsWindows) {
    EXPECT_EQ(EncodingDigest(GetParam().codePage), GetParam().encoding);
}

// Decoding, encoding and decoding again gives the same text for every
// character the page has.
TEST_P(AnsiFullCoverage, DecodableTextRoundTrips) {
    const CodePage cp = GetParam().codePage;
    std::u16string text;
    for (int first = 0; first < 256; ++first)
        for (int second = 1; second < 256; ++second)
            text += DecodeAnsi(std::string{static_cast<char>(first), static_cast<char>(second)}, cp);
    EXPECT_EQ(DecodeAnsi(EncodeAnsi(text, cp), cp), text);
}

INSTANTIATE_TEST_SUITE_P(Pages, AnsiFullCoverage,
                         ::testing::Values(DigestRow{874, 0x8BCD29B09256B167, 0xA877250EEEB1D80E},
                                           DigestRow{932, 0xCCB8E40C4AAA1533, 0x940502488E2A6562},
                                           DigestRow{936, 0x79305D817D9E62F8, 0xA18364CDE4A29CCC},
                                           DigestRow{949, 0x132ABEA649C31743, 0xA151F7E31F91EB53},
                                           DigestRow{950, 0xD0A33C970B06F480, 0x48B81FB8BEE3642F},
                                           DigestRow{1250, 0xBFA9DFB0DFCF0244, 0x65F7151A6B3D9562},
                                           DigestRow{1251, 0x074D43117A69D889, 0x9A953CA0EEE92B39},
                                           DigestRow{1252, 0x6F6C165A3DCE9DF4, 0x4D33D31EB5726B91},
                                           DigestRow{1253, 0xA6F596587D6B95A3, 0x242136BCCBEED979},
                                           DigestRow{1254, 0x7C173FEAB1E8BB70, 0x8A5A0A87451D8CBF},
                                           DigestRow{1255, 0x54BE2A6DDBA12668, 0xDF6D82EA9F4D0C52},
                                           DigestRow{1256, 0x795014F7EFDEC1D8, 0x6FA44FF6FE5B4E43},
                                           DigestRow{1257, 0x6776E49E3BA8D9DE, 0x2D7B5A2E75613160},
                                           DigestRow{1258, 0x1FAEA6B1187C296C, 0x55CA8B1E8133DCAC}),
                         [](const auto& info) { return std::to_string(info.param.codePage); });

// The table that in-place decoding reads, against cells every reference of
// these pages agrees on: a page or cell mixed up shows here by name.
struct CellRow {
    CodePage codePage;
    unsigned char byte;
    char16_t unit;
};

TEST(AnsiSingleByteTable, HoldsWindowsCellsForEverySingleBytePage) {
    // clang-format off
    constexpr CellRow Cells[] = {
        {874, 0x80, u'\u20AC'}, {874, 0x85, u'\u2026'}, {874, 0xA1, u'\u0E01'}, {874, 0xDF, u'\u0E3F'},
        {1250, 0x8A, u'\u0160'}, {1250, 0xA5, u'\u0104'}, {1250, 0xB3, u'\u0142'}, {1250, 0xEA, u'\u0119'},
        {1251, 0x80, u'\u0402'}, {1251, 0xA8, u'\u0401'}, {1251, 0xC0, u'\u0410'}, {1251, 0xFF, u'\u044F'},
        {1252, 0x80, u'\u20AC'}, {1252, 0x81, u'\u0081'}, {1252, 0x9F, u'\u0178'}, {1252, 0xE4, u'\u00E4'},
        {1253, 0xA2, u'\u0386'}, {1253, 0xC1, u'\u0391'}, {1253, 0xF2, u'\u03C2'},
        {1254, 0xD0, u'\u011E'}, {1254, 0xDD, u'\u0130'}, {1254, 0xFD, u'\u0131'},
        {1255, 0xA4, u'\u20AA'}, {1255, 0xE0, u'\u05D0'}, {1255, 0xFA, u'\u05EA'},
        {1256, 0x81, u'\u067E'}, {1256, 0xC7, u'\u0627'}, {1256, 0xED, u'\u064A'},
        {1257, 0xA8, u'\u00D8'}, {1257, 0xE0, u'\u0105'}, {1257, 0xF0, u'\u0161'},
        {1258, 0xC3, u'\u0102'}, {1258, 0xCC, u'\u0300'}, {1258, 0xD0, u'\u0110'}, {1258, 0xF5, u'\u01A1'},
    };
    // clang-format on
    for (const CellRow& cell : Cells) {
        const auto* table = SingleByteTable(cell.codePage);
        ASSERT_NE(table, nullptr) << cell.codePage;
        EXPECT_EQ(static_cast<unsigned>((*table)[cell.byte]), static_cast<unsigned>(cell.unit))
            << cell.codePage << " byte " << std::hex << unsigned{cell.byte};
        // The bytes 00..7F are ASCII in each of them.
        for (unsigned b = 0; b < 0x80; ++b) EXPECT_EQ((*table)[b], b) << cell.codePage << " byte " << b;
    }
}

TEST(AnsiSingleByteTable, PresentExactlyForSingleByteSupportedPages) {
    for (const CodePage cp : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        EXPECT_TRUE(IsSupportedAnsiCodePage(cp)) << cp;
        EXPECT_NE(SingleByteTable(cp), nullptr) << cp;
    }
    for (const CodePage cp : {932, 936, 949, 950}) {
        EXPECT_TRUE(IsSupportedAnsiCodePage(cp)) << cp;
        EXPECT_EQ(SingleByteTable(cp), nullptr) << cp;
    }
    for (const CodePage cp : {-1, 0, 437, 1200, 1249, 1259, 20127, 28591, 54936, 65001}) {
        EXPECT_FALSE(IsSupportedAnsiCodePage(cp)) << cp;
        EXPECT_EQ(SingleByteTable(cp), nullptr) << cp;
    }
}

}  // namespace
}  // namespace ondrel
