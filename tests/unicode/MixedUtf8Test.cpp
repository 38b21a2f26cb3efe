// The census of UTF-8 with stray bytes, the rule on it, and how a stray
// byte is read.
#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "MixedUtf8.h"
#include "Utf8.h"
#include "WholeText.h"
#include "support/CaseRows.h"

namespace ondrel {
namespace {

const std::string U = "\xC3\xBC";  // "ü", a well-formed sequence

std::string Times(const std::string& piece, std::size_t count) {
    std::string all;
    for (std::size_t i = 0; i < count; ++i) all += piece;
    return all;
}

struct CensusRow {
    const char* name;
    std::string bytes;
    std::size_t sequences, strayBytes, longestRun;
    bool cutAtEnd, mixed;
};

void PrintTo(const CensusRow& row, std::ostream* os) {
    *os << row.name;
}

class Census : public ::testing::TestWithParam<CensusRow> {};

TEST_P(Census, CountsAndRule) {
    const CensusRow& row = GetParam();
    const Utf8Census census = TakeUtf8Census(row.bytes);
    EXPECT_EQ(census.sequences, row.sequences);
    EXPECT_EQ(census.strayBytes, row.strayBytes);
    EXPECT_EQ(census.longestRun, row.longestRun);
    EXPECT_EQ(census.cutAtEnd, row.cutAtEnd);
    EXPECT_EQ(IsMixedUtf8(census), row.mixed);
    EXPECT_EQ(census.wellFormedPrefix, WellFormedUtf8Prefix(row.bytes));
}

// A hundred bytes of ASCII between pieces, so that the block validators
// see whole blocks before and after a fault.
const std::string Gap(100, 'a');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, Census,
    ::testing::Values(
        CensusRow{"well-formed: validated, nothing else counted", Gap + Times(U + Gap, 5), 0, 0, 0, false, false},
        CensusRow{"three sequences a stray byte and four in all: mixed",
                  Times(U + Gap, 3) + "\xE9" + Gap + U, 4, 1, 1, false, true},
        CensusRow{"three sequences only: not mixed", Times(U + Gap, 3) + "\xE9" + Gap, 3, 1, 1, false, false},
        CensusRow{"fewer than three sequences a stray byte: not mixed",
                  Times(U + Gap, 11) + "\xE9 \xE8 \xE0 \xFC", 11, 4, 1, false, false},
        CensusRow{"exactly three a stray byte: mixed", Times(U + Gap, 12) + "\xE9 \xE8 \xE0 \xFC", 12, 4, 1,
                  false, true},
        CensusRow{"a run of three stray bytes: mixed", Times(U + Gap, 9) + "\xC4\xD6\xDC" + Gap, 9, 3, 3, false,
                  true},
        CensusRow{"a run of four stray bytes: not mixed, counting stops",
                  Times(U + Gap, 20) + "\xC4\xD6\xDC\xDF" + Gap + "\xE9" + Times(U, 5), 20, 4, 4, false, false},
        CensusRow{"a cut subpart and its next byte make one run",
                  Times(U + Gap, 12) + "\xE3\x81\xE9" + Gap, 12, 3, 3, false, true},
        CensusRow{"a sequence cut by the end: not mixed", Times(U + Gap, 12) + "\xE3\x81", 12, 2, 2, true, false},
        CensusRow{"a stray lead byte last is cut by the end", Times(U + Gap, 12) + "\xC3", 12, 1, 1, true, false},
        CensusRow{"a stray trail byte last is not cut", Times(U + Gap, 12) + "\xA9", 12, 1, 1, false, true},
        CensusRow{"four-byte and three-byte sequences count as one each",
                  Times("\xF0\x9F\x98\x80" + Gap + "\xE2\x82\xAC", 2) + "\x80" + Gap, 4, 1, 1, false, true}),
    test::RowName);
// clang-format on

// The count stops early only where no sequence still to come could make
// the bytes mixed: stray bytes first and many sequences after them are
// counted to the end.
TEST(Census, StopsEarlyOnlyWhereWhatFollowsCannotMakeItMixed) {
    const std::string legacyStart = Times("caf\xE9 ", 20);
    const Utf8Census pasted = TakeUtf8Census(legacyStart + Times(U + " ", 60));
    EXPECT_TRUE(pasted.complete);
    EXPECT_EQ(pasted.sequences, 60u);
    EXPECT_EQ(pasted.strayBytes, 20u);
    EXPECT_TRUE(IsMixedUtf8(pasted));

    const Utf8Census tooFew = TakeUtf8Census(legacyStart + Times(U + " ", 59));
    EXPECT_FALSE(IsMixedUtf8(tooFew));

    const Utf8Census legacy = TakeUtf8Census(Times("caf\xE9 cr\xE8me ", 1000) + Times(U, 10));
    EXPECT_FALSE(legacy.complete);
    EXPECT_LT(legacy.strayBytes, 100u);
    EXPECT_FALSE(IsMixedUtf8(legacy));
}

constexpr CodePage LegacyPages[] = {874,  1250, 1251, 1252, 1253, 1254, 1255,
                                    1256, 1257, 1258, 932,  936,  949,  950};

// Whatever the page and the byte, a stray byte stands for a character of
// the page: never U+FFFD, and one byte or a pair at a time.
TEST(StrayByteReader, EveryByteOfEveryPageIsACharacter) {
    for (const CodePage page : LegacyPages) {
        const StrayByteReader reader(page);
        for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
            for (const unsigned next : {0x00u, 0x20u, 0x41u, 0x80u, 0xA1u, 0xE9u}) {
                const unsigned char bytes[] = {static_cast<unsigned char>(lead),
                                               static_cast<unsigned char>(next)};
                const StrayByteReader::Character c = reader.At(bytes, 2, 0);
                EXPECT_NE(c.unit, u'\uFFFD') << page << " " << lead << " " << next;
                ASSERT_TRUE(c.length == 1 || c.length == 2) << page;
                // What the page itself reads there, when it reads a character.
                if (c.length == 2 || !SingleByteTable(page)) continue;
                EXPECT_EQ(c.unit, DecodeAnsi(std::string(1, static_cast<char>(lead)), page)[0]) << page;
            }
    }
}

struct StrayRow {
    const char* name;
    CodePage page;
    std::string bytes;
    std::u16string text;
};

void PrintTo(const StrayRow& row, std::ostream* os) {
    *os << row.name;
}

class StrayReading : public ::testing::TestWithParam<StrayRow> {};

// The well-formed stretches as they are, each stray character between them.
TEST_P(StrayReading, ReadsEachSubpartInThePage) {
    std::u16string text;
    ReadMixedUtf8(
        GetParam().bytes, GetParam().page, [&](std::string_view span) { text += Utf8ToText(span); },
        [&](char16_t unit) { text.push_back(unit); });
    EXPECT_EQ(text, GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, StrayReading,
    ::testing::Values(
        StrayRow{"1252 byte by byte", 1252, "caf\xE9 \xC3\xBC \xE3\x81 \x81", u"caf\u00E9 \u00FC \u00E3\u0081 \u0081"},
        StrayRow{"1251", 1251, "\xC3\xBC \xC4\xE0", u"\u00FC \u0414\u0430"},
        StrayRow{"932 pair with a trail byte of ASCII", 932, "\x83\x41\xE3\x81\x82", u"\u30A2\u3042"},
        StrayRow{"932 pair whose trail byte is itself ill-formed", 932, "\x8E\x9A!", u"\u5B57!"},
        StrayRow{"932 lead byte before a byte it makes no pair with", 932, "\x81\x7F.", u"\u30FB\x7F."},
        StrayRow{"932 half-width katakana alone", 932, "\xB1\xC3\xBC", u"\uFF71\u00FC"},
        StrayRow{"932 lead byte last stands alone", 932, "\xC3\xBC\x83", u"\u00FC\u30FB"},
        StrayRow{"936 pair, then UTF-8", 936, "\xC4\xE3\xE4\xBD\xA0", u"\u4F60\u4F60"}),
    test::RowName);
// clang-format on

}  // namespace
}  // namespace ondrel
