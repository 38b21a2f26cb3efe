#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "AnsiCodePage.h"
#include "FileContent.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"
#include "support/ShippedPath.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::Hex;
using test::HexDump;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Content written out as UTF-8 straight from its raw bytes must be exactly
// what decoding it and encoding the text gives.
// Rows of megabytes are made only by the test that runs them: every test
// runs in a process of its own, and each one would make them all.
struct Content {
    std::string bytes;
    std::string expected;  // the UTF-8 written
};

struct ContentRow {
    std::string name;
    std::function<Content()> make;
    CodePage requested;   // AutoDetect, or the page to read in
    std::string session;  // the user's locale, for SystemAnsi
};

ContentRow Row(std::string name, std::string bytes, CodePage requested, std::string session,
               std::string expected) {
    return {std::move(name),
            [bytes = std::move(bytes), expected = std::move(expected)] {
                return Content{bytes, expected};
            },
            requested, std::move(session)};
}

// A row whose UTF-8 is the decoding of its bytes, both made when it runs.
ContentRow Decoded(std::string name, std::function<std::string()> bytes, CodePage page) {
    return {std::move(name),
            [bytes = std::move(bytes), page] {
                std::string made = bytes();
                std::string expected = TextToUtf8(page == Utf8 ? Utf8ToText(made) : DecodeAnsi(made, page));
                return Content{std::move(made), std::move(expected)};
            },
            page, "C"};
}

// A row of a text in a Unicode encoding, after its mark.
ContentRow Encoded(std::string name, std::function<std::u16string()> text, std::string mark, CodePage page,
                   std::string tail = "") {
    return {std::move(name),
            [text = std::move(text), mark = std::move(mark), page, tail = std::move(tail)] {
                const std::u16string made = text();
                const std::string encoded = TextToBytes(made, page) + tail;
                return Content{mark + encoded, TextToUtf8(tail.empty() ? made : BytesToText(encoded, page))};
            },
            AutoDetect, "C"};
}

void PrintTo(const ContentRow& row, std::ostream* os) {
    *os << row.name;
}

// Equal bytes, or where they part: the first differing byte and a few after.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure()
           << actual.size() << " bytes against " << expected.size() << ", first difference at byte " << at
           << ": " << HexDump(actual.substr(at, 8)) << " instead of " << HexDump(expected.substr(at, 8));
}

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// Letters beyond ASCII at every distance from one another, so that runs of
// ASCII start and end at every place of a block.
std::string AccentsAtEveryDistance(char accent) {
    std::string bytes;
    for (int gap = 0; gap < 40; ++gap) bytes += std::string(static_cast<std::size_t>(gap), 'a') + accent;
    return bytes;
}

// Every byte after each byte from 0x80 up: in a double-byte page every
// pair, undefined ones, a lead byte before a NUL, and lead bytes that are
// single bytes.
std::string EveryPair() {
    std::string bytes;
    for (int lead = 0x80; lead < 256; ++lead)
        for (int trail = 0; trail < 256; ++trail)
            bytes += {static_cast<char>(lead), static_cast<char>(trail)};
    return bytes;
}

std::string Repeated(const std::string& piece, std::size_t size) {
    std::string bytes;
    while (bytes.size() < size) bytes += piece;
    return bytes;
}

std::u16string RepeatedText(std::u16string_view piece, std::size_t size) {
    std::u16string text;
    while (text.size() < size) text += piece;
    return text;
}

// What follows the text at a chunk's end: a pair, or a lone high surrogate.
std::u16string AtTheEnd(bool pair) {
    return pair ? u"\U0001F600bc" : std::u16string(1, u'\xD83D') + u"bc";
}

std::string AccentedText() {
    return Repeated(AccentsAtEveryDistance('\xE9') + "\x85\x93", 100000);
}

std::vector<ContentRow> Rows() {
    std::vector<ContentRow> rows = {
        Row("well-formed UTF-8 of every length, NUL and U+FFFD",
            Hex("C3 A4 00 E2 82 AC F0 9F 98 80 EF BF BD 41"), AutoDetect, "C",
            Hex("C3 A4 00 E2 82 AC F0 9F 98 80 EF BF BD 41")),
        Row("UTF-8 with mark loses only the mark", Hex("EF BB BF 41 C3 A4"), AutoDetect, "C",
            Hex("41 C3 A4")),
        Row("overlong pair becomes two U+FFFD", Hex("C3 A4 C0 AF"), AutoDetect, "C",
            Hex("C3 A4 EF BF BD EF BF BD")),
        Row("encoded surrogate becomes U+FFFD each byte", Hex("C3 A4 ED A0 80"), AutoDetect, "C",
            Hex("C3 A4 EF BF BD EF BF BD EF BF BD")),
        Row("sequence cut at the end becomes one U+FFFD", Hex("C3 A4 F0 9F 98"), AutoDetect, "C",
            Hex("C3 A4 EF BF BD")),
        Row("beyond U+10FFFF becomes U+FFFD", Hex("C3 A4 F4 90 80 80"), AutoDetect, "C",
            Hex("C3 A4 EF BF BD EF BF BD EF BF BD EF BF BD")),
        Row("lone continuation read as UTF-8", Hex("41 80 42"), Utf8, "C", Hex("41 EF BF BD 42")),
        Row("empty UTF-8", "", Utf8, "C", ""),
        Row("ANSI in a Russian session", Hex("C0 E1 20 B9"), SystemAnsi, "ru_RU.UTF-8",
            Hex("D0 90 D0 B1 20 E2 84 96")),
        Row("ANSI in the C locale is 1252", Hex("80 E4 20 9F"), SystemAnsi, "C",
            Hex("E2 82 AC C3 A4 20 C5 B8")),
        Row("empty ANSI", "", SystemAnsi, "C", ""),
        Row("UTF-16LE with an odd last byte", Hex("FF FE 41 00 E4 00 AC 20 3D D8 00 DE 42"), AutoDetect, "C",
            Hex("41 C3 A4 E2 82 AC F0 9F 98 80")),
        Row("UTF-16BE lone surrogate", Hex("FE FF 00 41 D8 3D 00 42"), AutoDetect, "C",
            Hex("41 EF BF BD 42")),
        Row("double-byte 932 pair and single bytes", Hex("82 A0 41 B1"), 932, "C",
            Hex("E3 81 82 41 EF BD B1")),
    };
    // After an ill-formed byte the rest is repaired in chunks of 2^20 bytes:
    // sequences of four that the first chunk's end falls into at each place.
    constexpr std::size_t Chunk = std::size_t{1} << 20;
    for (std::size_t shift = 0; shift < 4; ++shift) {
        rows.push_back(Decoded(
            "a chunk end falls at byte " + std::to_string(shift) + " of a sequence",
            [shift] {
                return "\xC0" + std::string(shift, 'a') + Repeated("\xF0\x9F\x98\x80", Chunk + 8 - 1 - shift);
            },
            Utf8));
    }
    rows.push_back(Decoded(
        "a chunk end inside a run of trail bytes",
        [] { return "\xC0" + std::string(Chunk - 3, 'a') + std::string(6, '\x80'); }, Utf8));

    // Text that grows by two or three times as UTF-8, and accented text
    // that grows a little: the writer's buffers hold the most a chunk can
    // become.
    rows.push_back(Decoded(
        "874 letters of three bytes", [] { return Repeated("\xA1\xB2\xC3\xD4 ", 20000); }, 874));
    rows.push_back(Decoded(
        "only 1252 euro signs", [] { return Repeated("\x80\x80\x80", 30001); }, 1252));
    rows.push_back(Decoded(
        "Cyrillic", [] { return Repeated("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n", 30000); }, 1251));
    rows.push_back(Decoded("accented 1252", AccentedText, 1252));
    // UTF-16 as UTF-8: Latin text shrinks, CJK grows by half, pairs stay
    // as long; a large one takes several chunks.
    static constexpr std::u16string_view Mixed =
        u"Gr\u00FC\u00DFe \u65E5\u672C\u8A9E \U0001F600 \u201Cquoted\u201D\r\n";
    static constexpr std::u16string_view Cjk = u"\u65E5\u672C\u8A9E\u306E\u5B57\u5E55\u3002";
    for (const auto& [what, piece, size] : {std::tuple{"mixed", Mixed, 40000}, std::tuple{"CJK", Cjk, 60000},
                                            std::tuple{"large mixed", Mixed, 3'000'000}}) {
        const auto text = [piece, size] { return RepeatedText(piece, static_cast<std::size_t>(size)); };
        rows.push_back(Encoded(std::string("UTF-16LE ") + what, text, Hex("FF FE"), Utf16LE));
        rows.push_back(Encoded(std::string("UTF-16BE ") + what, text, Hex("FE FF"), Utf16BE));
    }

    // Decoded a chunk of 2^20 bytes at a time: characters that the chunk's
    // end falls into, in every encoding that is decoded.
    for (const CodePage page : {Utf16LE, Utf16BE}) {
        // A pair across the end, and a lone high surrogate there.
        for (const bool pair : {true, false}) {
            const std::string name = page == Utf16LE ? "UTF-16LE" : "UTF-16BE";
            rows.push_back(Encoded(
                name + (pair ? " pair" : " lone high surrogate") + " at the chunk's end",
                [pair] { return std::u16string(Chunk / 2 - 1, u'a') + AtTheEnd(pair); },
                page == Utf16LE ? Hex("FF FE") : Hex("FE FF"), page));
        }
    }
    // UTF-16LE is encoded straight from its bytes, 2^20 units at a time.
    for (const bool pair : {true, false}) {
        rows.push_back(Encoded(
            std::string("UTF-16LE") + (pair ? " pair" : " lone high surrogate") +
                " at an encoded chunk's end",
            [pair] { return std::u16string(Chunk - 1, u'a') + AtTheEnd(pair); }, Hex("FF FE"), Utf16LE));
    }
    const auto utf32 = [] { return RepeatedText(u"ab\U0001F600\u00E4", Chunk); };
    rows.push_back(Encoded("UTF-32LE over a chunk's end", utf32, Hex("FF FE 00 00"), Utf32LE));
    rows.push_back(Encoded("UTF-32BE cut off after a chunk", utf32, Hex("00 00 FE FF"), Utf32BE, "\x01"));
    // 932: pairs whose bytes are both lead bytes (no place to start again
    // from but the chunk's start), pairs between line breaks, and a lead
    // byte before a NUL, at each place of the chunk's end.
    for (std::size_t shift = 0; shift < 3; ++shift) {
        for (const auto& [what, piece] : {std::pair{"lead bytes only", std::string("\x88\x9F")},
                                          std::pair{"lines", std::string("\x82\xA0\x82\xA2\x88\x9F\r\n")}}) {
            rows.push_back(Decoded(
                std::string("932 ") + what + " over a chunk's end, shifted by " + std::to_string(shift),
                [shift, piece] { return std::string(shift, 'a') + Repeated(piece, Chunk + 16); }, 932));
        }
    }
    rows.push_back(Decoded(
        "932 lead byte before a NUL at a chunk's end",
        [] { return std::string(Chunk - 1, 'a') + "\x82" + std::string(1, '\0') + "\x82\xA0"; }, 932));

    for (const CodePage page : {932, 936, 949, 950}) {
        const std::string name = std::to_string(page);
        rows.push_back(Decoded("every pair of " + name, EveryPair, page));
        rows.push_back(Decoded("every byte of " + name, AllBytes, page));
        // The lead byte 0x88 of each: ASCII runs end at every place of a block.
        rows.push_back(Decoded(
            "ASCII at every distance from a pair in " + name,
            [] { return AccentsAtEveryDistance('\x88') + "\x40"; }, page));
        rows.push_back(Decoded(
            "a lead byte last in " + name, [] { return std::string("a\x88\x40\x88"); }, page));
    }

    rows.push_back(Decoded(
        "5 MB of 1252 written out on the way", [] { return Repeated(AccentedText(), 5'000'000); }, 1252));

    for (const CodePage page : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        const std::string name = std::to_string(page);
        rows.push_back(Decoded("every byte of " + name, AllBytes, page));
        rows.push_back(Decoded(
            "accents at every distance in " + name, [] { return AccentsAtEveryDistance('\xE9'); }, page));
    }
    return rows;
}

class ContentTable : public ::testing::TestWithParam<ContentRow> {
protected:
    void SetUp() override { WriteError = false; }
};

TEST_P(ContentTable, WritesTheSameUtf8AsTheText) {
    const ContentRow& row = GetParam();
    const test::SessionLocale session(row.session);
    const Content made = row.make();
    TempFolder folder;
    const std::string input = (folder / "in.srt").string();
    WriteBytes(input, made.bytes);

    const auto read = test::ReadAsShipped(input, row.requested);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(SameBytes(read->utf8, made.expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, ContentTable, ::testing::ValuesIn(Rows()), test::RowName);

// Well-formedness, the gate of the byte-for-byte copy, against the decoder:
// a sequence is well-formed exactly when decoding and encoding it gives it
// back. Each sequence stands at the start, inside and across the end of a
// block of sixteen, and once near the end of the input.
TEST(WellFormedUtf8Prefix, AgreesWithTheDecoderOnEveryShortSequence) {
    for (const std::size_t offset : {0, 7, 13, 15}) {
        for (const std::size_t after : {0, 30}) {
            for (unsigned first = 0x80; first < 0x100; ++first) {
                for (unsigned second = 0; second < 0x100; ++second) {
                    for (const unsigned third : {0x00u, 0x80u, 0x9Fu, 0xA0u, 0xBFu, 0xC0u}) {
                        std::string bytes(offset, 'a');
                        bytes += {static_cast<char>(first), static_cast<char>(second),
                                  static_cast<char>(third), static_cast<char>(0x80)};
                        bytes += std::string(after, 'b');
                        const bool roundTrips = TextToUtf8(Utf8ToText(bytes)) == bytes;
                        ASSERT_EQ(WellFormedUtf8Prefix(bytes) == bytes.size(), roundTrips) << HexDump(bytes);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace ondrel
