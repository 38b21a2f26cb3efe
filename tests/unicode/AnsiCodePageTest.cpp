/*
 * Checks the ANSI code page conversions against Windows at three depths: chosen rows, digests over
 * short inputs and single code units, and a table of cells read from a data file. A digest can
 * only say that a page differs, so the cell tests walk the same ground and collect mismatches in
 * Differences, which names the first few. The digest functions take the conversion as an argument,
 * so the same hashing judges both the library and the cells. ReferenceCells parses the data file
 * once, on first use, and the tests share the result read-only. PageCells must have read its lines
 * and run Finish before Encode is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AnsiCodePage.h"
#include "DoubleByteToUtf8.h"
#include "SingleByteToUtf8.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::DecodeRow;
using test::EncodeRow;
using test::Hex;
using test::RowName;

// Carries no state: each DecodeRow in the three suites below becomes a test of its own through
// GetParam, so a failing row does not hide the others.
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

// On this page a lead byte with an undefined trail gives one U+30FB and uses up both bytes: 81 0A
// 41 becomes U+30FB and 'A', the line feed lost. NUL is the exception and is never taken as a
// trail, so 81 00 41 gives three units. The expected text there is built with an explicit length,
// since a plain literal would end at its NUL.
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

// These pages put '?' where 932 puts U+30FB, with the same framing. In BF B4 C7 00 78 the first
// two bytes pair up as U+770B, C7 is a lead byte before NUL and gives '?', and the NUL and 'x'
// follow as themselves: four units.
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

// The counterpart of AnsiDecode for the other direction. The two sets of rows are not mirror
// images, because several byte sequences may decode to one character while encoding has to choose
// one of them.
class AnsiEncode : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(AnsiEncode, AsWindows) {
    EXPECT_EQ(EncodeAnsi(GetParam().text, GetParam().codePage), GetParam().bytes);
}

// Best fit depends on the page: U+0100 becomes 'A' in 1252 but '?' in 932. The row for U+7E8A
// fixes a choice between two cells: ED 40 decodes to it as well, yet encoding must give FA 5C.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnsiEncode,
    ::testing::Values(EncodeRow{"1252 U+20AC -> 80", 1252, u"\u20AC", Hex("80")},
                      EncodeRow{"1252 U+0081 -> 81", 1252, u"\u0081", Hex("81")},
                      EncodeRow{"1252 best fit U+0100 -> 'A'", 1252, u"\u0100", "A"},
                      EncodeRow{"1251 best fit U+00C0 -> 'A'", 1251, u"\u00C0", "A"},
                      EncodeRow{"1252 no best fit -> '?'", 1252, u"\u4E00", "?"},
                      EncodeRow{"1253 U+F8F9 -> AA", 1253, u"\uF8F9", Hex("AA")},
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

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// DigestRow would be shown as a dump of its raw bytes.
void PrintTo(const DigestRow& row, std::ostream* os) {
    *os << row.codePage;
}

// A running hash whose value depends on the order of the bytes fed, so the callers must feed in
// the order in which the reference digests were computed.
class Fnv1a64 {
public:
    // The XOR comes before the multiplication, which is what makes this FNV-1a and not FNV-1. The
    // product wraps modulo 2^64, well defined for an unsigned type.
    void Feed(unsigned char byte) { value_ = (value_ ^ byte) * 0x100000001B3ULL; }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

// Half of a surrogate pair is no character on its own. Leaving these 2048 values out of the 65536
// code units leaves 63488 to encode.
bool IsSurrogate(std::uint32_t u) {
    return u >= 0xD800 && u <= 0xDFFF;
}

// Hashes what decode returns for 256 + 65536 = 65792 inputs. Order, length prefix and byte order
// are all part of the digest: changing one of them makes the constants in the DigestRow list
// useless.
template <class Decode>
std::uint64_t DecodingDigest(const Decode& decode) {
    Fnv1a64 digest;
    auto feed = [&](const std::string& bytes) {
        const std::u16string text = decode(bytes);
        // The length goes in first so that the split between inputs counts: "A" then "BC" would
        // otherwise hash like "AB" then "C".
        digest.Feed(static_cast<unsigned char>(text.size()));
        for (const char16_t unit : text) {
            // Low byte first, written out by shifts so that the digest does not depend on the
            // machine's byte order.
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

// The same scheme for encoding: code units in ascending order, and for each one the number of
// bytes and then the bytes. encode is handed a single char16_t and returns a byte string.
template <class Encode>
std::uint64_t EncodingDigest(const Encode& encode) {
    Fnv1a64 digest;
    for (std::uint32_t u = 0; u < 0x10000; ++u) {
        if (IsSurrogate(u)) continue;
        const std::string bytes = encode(static_cast<char16_t>(u));
        digest.Feed(static_cast<unsigned char>(bytes.size()));
        for (const char c : bytes) digest.Feed(static_cast<unsigned char>(c));
    }
    return digest.value();
}

// Windows' conversions cell by cell, from tests/unicode/data/CodePageCells.txt
// (tools/codepages/make_cells.py writes it and describes its format). The
// digests say whether a page is Windows'; these cells say where it is not.
class PageCells {
public:
    // One or two bytes, as Windows frames them.
    std::u16string Decode(std::string_view bytes) const {
        // Needs at least one byte; the casts to unsigned char keep bytes from 80 up from becoming
        // negative indexes.
        const auto first = static_cast<unsigned char>(bytes[0]);
        std::u16string text(1, single_[first]);
        if (bytes.size() == 1) return text;
        const auto second = static_cast<unsigned char>(bytes[1]);
        const auto pairs = pairs_.find(first);
        // The first byte leads no pair, so both stand alone. single_ also has a value for a lone
        // lead byte, which is why 41 81 in page 932 comes out as 'A' and U+30FB.
        if (pairs == pairs_.end()) return text + single_[second];
        // A lead byte does not take NUL as its trail: text already holds the lead byte's lone
        // value, and the NUL is kept after it. For 81 00 in page 932 that is U+30FB U+0000.
        if (second == 0) return text + u'\0';
        // One unit for both bytes, even where the pair is undefined: the cell then holds the
        // page's substitute, such as U+30FB for 81 AD in page 932.
        return std::u16string(1, pairs->second[second]);
    }
    std::string Encode(char16_t unit) const { return encoding_[unit]; }
    bool IsLead(unsigned char b) const { return pairs_.contains(b); }

    // Stores one line whose first word, the kind, has already been taken from fields. The lines of
    // a page may come in any order, since nothing is derived from them before Finish. An unknown
    // kind throws, so that a change of format cannot pass as missing data.
    void ReadLine(std::string_view kind, std::istringstream& fields) {
        if (kind == "single") {
            ReadCells(fields, single_.data(), 256);
        } else if (kind == "lead") {
            std::string lead;
            fields >> lead;
            // Creating this entry is also what makes IsLead answer true for the byte, so a page
            // without "lead" lines is treated as single-byte throughout.
            auto& cells = pairs_[static_cast<unsigned char>(std::stoi(lead, nullptr, 16))];
            // The row starts at trail 01, hence the offset and 255 cells. Slot 0 stays zero and is
            // not read, because Decode handles a NUL trail before it looks here.
            ReadCells(fields, cells.data() + 1, 255);
        } else if (kind == "encode") {
            // Entries have the form unit:bytes, all in hex. 00A5:5C means that U+00A5 encodes as
            // the byte 5C, and 4E00:D2BB gives the two bytes D2 BB.
            for (std::string entry; fields >> entry;) {
                const auto colon = entry.find(':');
                std::string bytes;
                for (std::size_t i = colon + 1; i + 2 <= entry.size(); i += 2)
                    bytes.push_back(static_cast<char>(std::stoi(entry.substr(i, 2), nullptr, 16)));
                exceptions_.emplace_back(std::stoi(entry.substr(0, colon), nullptr, 16), bytes);
            }
        } else {
            throw std::runtime_error("unknown line: " + std::string(kind));
        }
    }

    // A code unit encodes as the first cell that holds it, '?' where none
    // does, unless the reference lists it.
    void Finish() {
        // The default goes in first, then the cells, then the exceptions, so that each later
        // source can override the one before it.
        encoding_.assign(0x10000, "?");
        // Kept apart from encoding_ because "?" is also a real result: the character '?' is
        // claimed by byte 3F, and in page 936 undefined pairs hold '?' too. Judging by the value
        // alone would let such a pair replace 3F.
        std::vector<bool> claimed(0x10000);
        auto claim = [&](char16_t unit, std::string bytes) {
            if (!claimed[unit]) encoding_[unit] = std::move(bytes);
            claimed[unit] = true;
        };
        // Single bytes claim before pairs, and the map yields the pairs in ascending order of lead
        // byte, so "first" means the shortest and then the lowest byte sequence.
        for (int b = 0; b < 256; ++b) claim(single_[b], std::string(1, static_cast<char>(b)));
        for (const auto& [lead, cells] : pairs_)
            for (int trail = 1; trail < 256; ++trail)
                claim(cells[trail], {static_cast<char>(lead), static_cast<char>(trail)});
        // Comes last because it must beat the claims. In page 932 the pair ED 40 holds U+7E8A and
        // is met before FA 5C, which is what Windows writes, so a listed exception has to replace
        // it.
        for (const auto& [unit, bytes] : exceptions_) encoding_[unit] = bytes;
    }

private:
    // Expands a run-length coded row. A bare token is one hex unit, "+" starts a run of rising
    // units and "*" repeats the same unit; the run length is decimal. 0041+3 gives 0041 0042 0043,
    // and F8F0*3 gives F8F0 three times.
    static void ReadCells(std::istringstream& fields, char16_t* cells, int count) {
        int filled = 0;
        for (std::string token; fields >> token;) {
            const auto mark = token.find_first_of("+*");
            // Without a mark, find_first_of returns npos and substr takes the whole token.
            const int unit = std::stoi(token.substr(0, mark), nullptr, 16);
            const int run = mark == std::string::npos ? 1 : std::stoi(token.substr(mark + 1));
            const int step = mark != std::string::npos && token[mark] == '+' ? 1 : 0;
            // The second condition keeps a long run from writing past the row, so the check after
            // the loop fires on rows that are too short.
            for (int i = 0; i < run && filled < count; ++i, ++filled)
                cells[filled] = static_cast<char16_t>(unit + i * step);
        }
        if (filled != count) throw std::runtime_error("a row of " + std::to_string(filled) + " cells");
    }

    // Indexed by byte; for a lead byte it holds what that byte gives when nothing can follow it as
    // a trail.
    std::array<char16_t, 256> single_{};
    std::map<unsigned char, std::array<char16_t, 256>> pairs_;  // by lead byte, then trail; [0] unused
    // Code units whose encoding does not follow from the cells, for instance best fits. Kept as a
    // list because they can be applied only once the claims are done.
    std::vector<std::pair<char16_t, std::string>> exceptions_;
    // Empty until Finish, then one entry for each of the 65536 code units, so that Encode can
    // index it without a check.
    std::vector<std::string> encoding_;
};

// A function-local static, so the file is read when a test first asks for it and the references
// handed out stay valid until the program ends.
const std::map<CodePage, PageCells>& ReferenceCells() {
    static const std::map<CodePage, PageCells> pages = [] {
        std::map<CodePage, PageCells> read;
        // A file that cannot be opened yields no lines and thus an empty map; CellsOf then throws
        // and the test fails instead of passing with nothing compared.
        std::ifstream in(ONDREL_CODEPAGE_CELLS);
        PageCells* page = nullptr;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string kind;
            fields >> kind;
            if (kind == "page") {
                // A page has no end marker: the next "page" line closes the one before it, and the
                // call after the loop closes the last.
                if (page) page->Finish();
                CodePage cp = 0;
                fields >> cp;
                // The pointer stays good while more pages are added, because inserting into a
                // std::map does not move its elements.
                page = &read[cp];
            } else if (page) {
                page->ReadLine(kind, fields);
            }
        }
        if (page) page->Finish();
        return read;
    }();
    return pages;
}

// "U+20AC", "U+30FB U+0000".
std::string Units(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) {
        char cell[12];
        // A UTF-16 unit has at most four hex digits, so with the space and the terminator a cell
        // takes 8 of the 12 chars.
        std::snprintf(cell, sizeof cell, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(unit));
        out += cell;
    }
    return out.empty() ? "nothing" : out;
}

// "byte 0x80", "bytes 0x81 0x40".
std::string Bytes(std::string_view bytes) {
    std::string out = bytes.size() == 1 ? "byte" : "bytes";
    for (const char c : bytes) {
        char cell[8];
        // Goes through unsigned char first: where char is signed, 80 would otherwise be widened as
        // a negative number and print as 0xFFFFFF80.
        std::snprintf(cell, sizeof cell, " 0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += cell;
    }
    return bytes.empty() ? "nothing" : out;
}

// The first few differences of a page, one line each, and how many there are.
class Differences {
public:
    explicit Differences(CodePage codePage) : page_("code page " + std::to_string(codePage) + ", ") {}

    // Counts every difference but keeps the text of the first 12, since one wrong rule can upset
    // thousands of inputs. With 15 differences the report has 12 lines and "(3 more)".
    void Add(const std::string& input, const std::string& expected, const std::string& actual) {
        if (++count_ <= Shown) lines_ += "\n" + page_ + input + ": expected " + expected + ", got " + actual;
    }
    // Takes the expected text before the actual one; both are strings of the same type, so swapped
    // arguments would compile and only mislead in the report.
    void Decoding(const std::string& bytes, const std::u16string& expected, const std::u16string& actual) {
        if (actual != expected) Add(Bytes(bytes), Units(expected), Units(actual));
    }
    bool None() const { return count_ == 0; }
    std::string Report() const {
        const std::string more = count_ > Shown ? "\n(" + std::to_string(count_ - Shown) + " more)" : "";
        return std::to_string(count_) + (count_ == 1 ? " difference:" : " differences:") + lines_ + more;
    }

private:
    static constexpr int Shown = 12;
    std::string page_;
    int count_ = 0;
    std::string lines_;
};

class AnsiFullCoverage : public ::testing::TestWithParam<DigestRow> {
protected:
    // Throws where the file has no such page. GoogleTest reports the exception as a failure of the
    // test that asked, so a missing page is not taken for one without differences.
    static const PageCells& CellsOf(CodePage codePage) {
        const auto page = ReferenceCells().find(codePage);
        if (page == ReferenceCells().end()) throw std::runtime_error("no cells in " ONDREL_CODEPAGE_CELLS);
        return page->second;
    }
};

TEST_P(AnsiFullCoverage, EveryShortInputDecodesAsWindows) {
    const CodePage cp = GetParam().codePage;
    // Passes or fails as a whole. The message sends the reader to the test that compares the same
    // page cell by cell.
    EXPECT_EQ(DecodingDigest([cp](const std::string& bytes) { return DecodeAnsi(bytes, cp); }),
              GetParam().decoding)
        << "EveryCellDecodesAsTheReference names the cells";
}

TEST_P(AnsiFullCoverage, EveryCodeUnitEncodesAsWindows) {
    const CodePage cp = GetParam().codePage;
    EXPECT_EQ(EncodingDigest([cp](char16_t unit) { return EncodeAnsi(std::u16string(1, unit), cp); }),
              GetParam().encoding)
        << "EveryCodeUnitEncodesAsTheReference names the code units";
}

// The cells are Windows' output only while they give Windows' digests.
TEST_P(AnsiFullCoverage, ReferenceCellsAreWindows) {
    const CodePage cp = GetParam().codePage;
    const PageCells& cells = CellsOf(cp);
    // Hashes the cells in place of the library, so this result does not depend on DecodeAnsi. If
    // it fails, the data file is at fault, and what the cell tests report for the page cannot be
    // relied on.
    EXPECT_EQ(DecodingDigest([&](const std::string& bytes) { return cells.Decode(bytes); }),
              GetParam().decoding)
        << "code page " << cp << ": the decoding in " ONDREL_CODEPAGE_CELLS " is not Windows'";
    EXPECT_EQ(EncodingDigest([&](char16_t unit) { return cells.Encode(unit); }), GetParam().encoding)
        << "code page " << cp << ": the encoding in " ONDREL_CODEPAGE_CELLS " is not Windows'";
}

// Each byte alone, and each lead byte with each trail byte but NUL.
TEST_P(AnsiFullCoverage, EveryCellDecodesAsTheReference) {
    const CodePage cp = GetParam().codePage;
    const PageCells& cells = CellsOf(cp);
    Differences differences(cp);
    auto check = [&](const std::string& bytes) {
        differences.Decoding(bytes, cells.Decode(bytes), DecodeAnsi(bytes, cp));
    };
    for (int b = 0; b < 256; ++b) check(std::string(1, static_cast<char>(b)));
    for (int lead = 0; lead < 256; ++lead) {
        // Two bytes after a non-lead byte would only repeat the single-byte checks here; their
        // framing is tested in BytesThatFormNoPairDecodeOneByOne.
        if (!cells.IsLead(static_cast<unsigned char>(lead))) continue;
        for (int trail = 1; trail < 256; ++trail) check({static_cast<char>(lead), static_cast<char>(trail)});
    }
    EXPECT_TRUE(differences.None()) << differences.Report();
}

// Two bytes that form no pair decode as each alone (a lead byte before NUL
// stands alone): against the page's own single bytes, so that a wrong cell
// shows once, above, and only a wrong framing here.
TEST_P(AnsiFullCoverage, BytesThatFormNoPairDecodeOneByOne) {
    const CodePage cp = GetParam().codePage;
    const PageCells& cells = CellsOf(cp);
    Differences differences(cp);
    // The expectation comes from DecodeAnsi itself, not from the cells, which are used here just
    // to tell lead bytes from others.
    auto alone = [cp](char byte) { return DecodeAnsi(std::string(1, byte), cp); };
    for (int first = 0; first < 256; ++first) {
        const auto byte = static_cast<char>(first);
        if (cells.IsLead(static_cast<unsigned char>(first))) {
            const std::string bytes{byte, '\0'};
            // For a lead byte NUL is the one second byte that forms no pair; the other 255 are
            // covered by the cell test.
            differences.Decoding(bytes, alone(byte) + u'\0', DecodeAnsi(bytes, cp));
            continue;
        }
        for (int second = 0; second < 256; ++second) {
            const std::string bytes{byte, static_cast<char>(second)};
            // The second byte may itself be a lead byte, which then stands at the end of the
            // input: in page 932, 41 81 must equal 'A' followed by what 81 gives alone.
            differences.Decoding(bytes, alone(bytes[0]) + alone(bytes[1]), DecodeAnsi(bytes, cp));
        }
    }
    EXPECT_TRUE(differences.None()) << differences.Report();
}

TEST_P(AnsiFullCoverage, EveryCodeUnitEncodesAsTheReference) {
    const CodePage cp = GetParam().codePage;
    const PageCells& cells = CellsOf(cp);
    Differences differences(cp);
    for (std::uint32_t u = 0; u < 0x10000; ++u) {
        if (IsSurrogate(u)) continue;
        const std::u16string unit(1, static_cast<char16_t>(u));
        const std::string expected = cells.Encode(unit[0]), actual = EncodeAnsi(unit, cp);
        if (actual != expected) differences.Add(Units(unit), Bytes(expected), Bytes(actual));
    }
    EXPECT_TRUE(differences.None()) << differences.Report();
}

// Decoding, encoding and decoding again gives the same text for every
// character the page has.
TEST_P(AnsiFullCoverage, DecodableTextRoundTrips) {
    const CodePage cp = GetParam().codePage;
    std::u16string text;
    // Starting the second byte at 1 does not lose NUL: it enters the text as the first byte, which
    // is no lead byte and so decodes alone.
    for (int first = 0; first < 256; ++first)
        for (int second = 1; second < 256; ++second)
            text += DecodeAnsi(std::string{static_cast<char>(first), static_cast<char>(second)}, cp);
    Differences differences(cp);
    // The set reduces the many repeats to one check per distinct unit. The trip starts from text
    // and not from bytes, because bytes need not return: ED 40 in page 932 comes back as FA 5C.
    for (const char16_t unit : std::set<char16_t>(text.begin(), text.end())) {
        const std::u16string one(1, unit);
        const std::string bytes = EncodeAnsi(one, cp);
        const std::u16string back = DecodeAnsi(bytes, cp);
        if (back != one) differences.Add(Units(one), "it back", Units(back) + " from " + Bytes(bytes));
    }
    EXPECT_TRUE(differences.None()) << differences.Report();
    // The same text once more in one piece, so that characters also have to survive next to their
    // neighbours, where a byte too many or too few would shift all that follows.
    const std::u16string back = DecodeAnsi(EncodeAnsi(text, cp), cp);
    const auto [left, right] = std::mismatch(text.begin(), text.end(), back.begin(), back.end());
    EXPECT_TRUE(left == text.end() && right == back.end())
        << "code page " << cp << ": the whole text comes back otherwise from unit " << left - text.begin()
        << ", " << Units(std::u16string(left, std::min(left + 4, text.end()))) << " as "
        << Units(std::u16string(right, std::min(right + 4, back.end())));
}

// A long text decodes as its characters decode one by one: runs of ASCII
// of every length up to 40 between characters beyond ASCII, in a buffer of
// its own, in place, and straight to UTF-8 (which takes the runs sixteen
// bytes at a time).
TEST_P(AnsiFullCoverage, LongTextDecodesAsItsCharactersApart) {
    const CodePage cp = GetParam().codePage;
    const PageCells& cells = CellsOf(cp);
    std::vector<std::string> beyond;  // pairs of a double-byte page, high bytes of the others
    // Takes up to 12 characters from byte 80 upward. The trail is derived from the entries already
    // in the list: with one there it is 4D, with eleven CF. It is therefore never NUL, and the low
    // ones look like ASCII letters, which must not be mistaken for the start of a run.
    for (int b = 0x80; b < 256 && beyond.size() < 12; ++b) {
        const auto byte = static_cast<char>(b);
        if (cells.IsLead(static_cast<unsigned char>(b)))
            beyond.push_back({byte, static_cast<char>(0x40 + 13 * beyond.size())});
        else
            beyond.push_back({byte});
    }
    // The letters depend on the run's length as well as the position, so a shifted or dropped byte
    // shows. ascii(8) is "ijklmn", a line feed and "p"; ascii(0) is empty.
    auto ascii = [](std::size_t run) {
        std::string text;
        for (std::size_t k = 0; k < run; ++k)
            text += static_cast<char>(k % 7 == 6 ? '\n' : 'a' + (k + run) % 26);
        return text;
    };
    struct Text {
        std::string bytes;
        std::u16string expected;
        // Decodes the piece on its own, so a piece must end where a character ends: a trailing
        // lead byte would decode differently once joined to the next piece. The page is passed in
        // because a local class cannot use the function's variables.
        void Add(const std::string& piece, CodePage cp) {
            bytes += piece;
            expected += DecodeAnsi(piece, cp);
        }
    };
    std::vector<Text> texts(1);
    // Later rounds shift the pairing: run 0 is followed by beyond[0], then [1], then [2], so a run
    // length meets different characters.
    for (std::size_t round = 0; round < 3; ++round) {
        for (std::size_t run = 0; run <= 40; ++run) {
            texts[0].Add(ascii(run), cp);
            texts[0].Add(beyond[(run + round) % beyond.size()], cp);
        }
    }
    // Mostly ASCII up to a character near the end: in place, the decoder's
    // stores come closest to the bytes it has still to read.
    for (std::size_t run = 0; run <= 40; ++run) {
        // The reference is used only within this pass, since the next emplace_back may move the
        // vector's elements.
        Text& text = texts.emplace_back();
        text.Add(ascii(64 + run), cp);
        text.Add(beyond[run % beyond.size()], cp);
        // Leaves 0 to 4 ASCII bytes after the last character beyond ASCII, so the end of the input
        // falls at different distances from it.
        text.Add(ascii(run % 5), cp);
    }
    for (const Text& text : texts) {
        // Returns an empty string for equal texts and otherwise the first differing position with
        // up to four units from each side, which keeps a failure readable where printing both
        // texts would not be.
        auto difference = [&](const std::u16string& got) -> std::string {
            const std::u16string& expected = text.expected;
            const auto [want, have] = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
            if (want == expected.end() && have == got.end()) return "";
            return "from unit " + std::to_string(want - expected.begin()) + " expected " +
                   Units(std::u16string(want, std::min(want + 4, expected.end()))) + ", got " +
                   Units(std::u16string(have, std::min(have + 4, got.end())));
        };
        EXPECT_EQ(difference(DecodeAnsi(text.bytes, cp)), "")
            << "code page " << cp << ", " << text.bytes.size() << " bytes";
        EXPECT_EQ(difference(BytesToText(text.bytes, cp)), "")
            << "code page " << cp << ", " << text.bytes.size() << " bytes, in place";
        // Sized before the call because Transcode writes through a bare pointer. The room asked
        // for here serves both transcoders, and the string is cut to the returned end afterwards.
        std::string utf8(SingleByteToUtf8::TranscodeRoom(text.bytes.size()), '\0');
        const auto* in = reinterpret_cast<const unsigned char*>(text.bytes.data());
        // The page kind must be tested first: SingleByteTable gives null for the double-byte
        // pages, so it may be dereferenced only in the other branch.
        const char* end =
            IsDoubleBytePage(cp)
                ? DoubleByteToUtf8(cp).Transcode(in, text.bytes.size(), utf8.data())
                : SingleByteToUtf8(*SingleByteTable(cp)).Transcode(in, text.bytes.size(), utf8.data());
        utf8.resize(static_cast<std::size_t>(end - utf8.data()));
        // Converting the UTF-8 back to UTF-16 lets the same expected text and the same comparison
        // serve all three routes.
        EXPECT_EQ(difference(Utf8ToText(utf8)), "")
            << "code page " << cp << ", " << text.bytes.size() << " bytes, to UTF-8";
    }
}

// Each row gives the page, its decoding digest and its encoding digest. The page number becomes
// the test's name, so a single page can be picked with a filter.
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
        // Fatal, unlike the other checks, because the lines below dereference the table.
        ASSERT_NE(table, nullptr) << "code page " << cell.codePage;
        Differences differences(cell.codePage);
        auto check = [&](unsigned char byte, char16_t expected) {
            const std::string bytes(1, static_cast<char>(byte));
            // Compares the table entry directly, without going through DecodeAnsi, so a failure
            // here points at the table and not at the decoding loop.
            if ((*table)[byte] != expected)
                differences.Add(Bytes(bytes), Units(std::u16string(1, expected)),
                                Units(std::u16string(1, (*table)[byte])));
        };
        check(cell.byte, cell.unit);
        // The bytes 00..7F are ASCII in each of them.
        for (unsigned b = 0; b < 0x80; ++b) check(static_cast<unsigned char>(b), static_cast<char16_t>(b));
        EXPECT_TRUE(differences.None()) << differences.Report();
    }
}

// Ties the two queries together: a supported page either has a table or is one of the four
// double-byte pages, for which the table must be null.
TEST(AnsiSingleByteTable, PresentExactlyForSingleByteSupportedPages) {
    for (const CodePage cp : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        EXPECT_TRUE(IsSupportedAnsiCodePage(cp)) << cp;
        EXPECT_NE(SingleByteTable(cp), nullptr) << cp;
    }
    for (const CodePage cp : {932, 936, 949, 950}) {
        EXPECT_TRUE(IsSupportedAnsiCodePage(cp)) << cp;
        EXPECT_EQ(SingleByteTable(cp), nullptr) << cp;
    }
    // 1249 and 1259 lie just outside 1250 to 1258 and would catch a range check off by one. For
    // 437 the table is null although DecodeAnsi treats that page as 1252, so a caller of
    // SingleByteTable has to handle null itself.
    for (const CodePage cp : {-1, 0, 437, 1200, 1249, 1259, 20127, 28591, 54936, 65001}) {
        EXPECT_FALSE(IsSupportedAnsiCodePage(cp)) << cp;
        EXPECT_EQ(SingleByteTable(cp), nullptr) << cp;
    }
}

}  // namespace
}  // namespace ondrel
