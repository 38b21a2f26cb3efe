// The page choice on weak evidence, its rule's steps, and the evidence each
// reading gives: the signs of mojibake, the double-byte pages' kinds of
// characters, and the line that says what was chosen.
#include <gtest/gtest.h>

#include "ChoiceRule.h"
#include "DoubleByteRarity.h"
#include "LegacyCodePage.h"
#include "LetterPairs.h"
#include "PageReading.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"
#include "support/LetterIndex.h"
#include "support/TestSupport.h"
#include "support/TextSet.h"
#include "support/WeakEvidence.h"

namespace ondrel {
namespace {

using test::Hex;

// Content that no page reads as a language keeps the session's page: every
// byte or pair of the page, in order and in rows, letter lists, and random
// bytes of it, each in the page's own session.
class WeakEvidence : public ::testing::TestWithParam<test::PageSession> {};

TEST_P(WeakEvidence, KeepsTheSessionsPageForDumpsAndLists) {
    const test::SessionLocale session(GetParam().locale);
    for (const test::WeakCase& c : test::DumpsAndLists(GetParam().codePage)) {
        const LegacyChoice choice = ExplainLegacyCodePage(c.bytes, u"(None)");
        EXPECT_EQ(choice.codePage, SystemAnsi) << c.name << ": " << DescribeLegacyChoice(choice);
    }
}

TEST_P(WeakEvidence, KeepsTheSessionsPageForRandomBytes) {
    const test::SessionLocale session(GetParam().locale);
    for (const test::WeakCase& c : test::RandomInputs(GetParam().codePage, 300, 28)) {
        const LegacyChoice choice = ExplainLegacyCodePage(c.bytes, u"(None)");
        EXPECT_EQ(choice.codePage, SystemAnsi) << c.name << ": " << DescribeLegacyChoice(choice);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, WeakEvidence, ::testing::ValuesIn(test::PageSessions()),
                         [](const auto& info) { return std::to_string(info.param.codePage); });

// The rule's last step on made-up evidence, a row at each side of each
// constant: a constant that changes fails a row.
struct RuleRow {
    const char* name;
    bool englishSession;
    Reading user;
    Reading other;
    bool otherChosen;
};

void PrintTo(const RuleRow& row, std::ostream* os) {
    *os << row.name;
}

class ChoiceRuleRows : public ::testing::TestWithParam<RuleRow> {};

TEST_P(ChoiceRuleRows, ChoosesTheReading) {
    const RuleRow& row = GetParam();
    const Reading others[] = {row.other};
    EXPECT_EQ(ChooseReading(row.user, others, row.englishSession), row.otherChosen ? 1u : 0u);
}

constexpr Reading Read(QuarterBits evidence, QuarterBits asText, bool latin = false,
                       Reading::Hint hint = Reading::Hint::None) {
    return {1250, evidence, asText, latin, hint};
}

constexpr Reading User(QuarterBits evidence, bool latin = false) {
    return {1252, evidence, evidence, latin, Reading::Hint::None};
}

constexpr auto Code = Reading::Hint::Code;
constexpr auto Unknown = Reading::Hint::CodeOfUnknownLanguage;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ChoiceRuleRows,
    ::testing::Values(
        // An English session's page leads by 4 bits, and another page needs 8 by itself.
        RuleRow{"English session: leads by just over 4 bits", true, User(0), Read(17, 32), true},
        RuleRow{"English session: leads by 4 bits", true, User(0), Read(16, 32), false},
        RuleRow{"English session: 8 bits by itself", true, User(-100), Read(32, 32), true},
        RuleRow{"English session: just under 8 bits by itself", true, User(-100), Read(31, 31), false},
        // An own session's page leads by 40 bits, and another page needs 16.
        RuleRow{"own session: leads by just over 40 bits", false, User(0), Read(161, 161), true},
        RuleRow{"own session: leads by 40 bits", false, User(0), Read(160, 160), false},
        RuleRow{"own session: 16 bits by itself", false, User(-1000), Read(64, 64), true},
        RuleRow{"own session: just under 16 bits by itself", false, User(-1000), Read(63, 63), false},
        // The code's page leads by 10 bits, and needs 4 by itself; -16 for
        // a language no word list knows.
        RuleRow{"code's page: 10 bits make up for the lead", true, User(0), Read(-23, 16, false, Code), true},
        RuleRow{"code's page: not more than 10", true, User(0), Read(-24, 16, false, Code), false},
        RuleRow{"code's page: 4 bits by itself", true, User(-100), Read(16, 16, false, Code), true},
        RuleRow{"code's page: just under 4 bits by itself", true, User(-100), Read(15, 15, false, Code), false},
        RuleRow{"unknown language's page: -16 bits by itself", true, User(-100), Read(-64, -64, false, Unknown), true},
        RuleRow{"unknown language's page: under -16", true, User(-100), Read(-65, -65, false, Unknown), false},
        // Between readings in Latin letters the ASCII words count: the
        // letters beyond ASCII alone would choose the other page here.
        RuleRow{"Latin readings: by their words", true, User(0, true), Read(100, -50, true), false},
        RuleRow{"another script: by its letters", true, User(0, true), Read(100, -50 + 100, false), true},
        RuleRow{"unknown language's page: by its letters", true, User(0, true), Read(100, -50, true, Unknown), true}),
    test::RowName);
// clang-format on

// The first of several readings that lead by as much wins; a better one later wins.
TEST(ChoiceRule, TakesTheBestReading) {
    const Reading others[] = {Read(100, 100), Read(200, 200), Read(200, 200)};
    EXPECT_EQ(ChooseReading(User(0), others, true), 2u);
}

// The signs of mojibake that a reading counts, each alone in a sample.
struct SignRow {
    const char* name;
    CodePage page;
    std::string bytes;
    MojibakeSigns signs;
};

void PrintTo(const SignRow& row, std::ostream* os) {
    *os << row.name;
}

class ReadingSigns : public ::testing::TestWithParam<SignRow> {};

TEST_P(ReadingSigns, CountsEachSign) {
    const PageReading reading(LegacySample(GetParam().bytes, 2048), GetParam().page);
    const MojibakeSigns& got = reading.Signs();
    const MojibakeSigns& want = GetParam().signs;
    EXPECT_EQ(got.undefined, want.undefined);
    EXPECT_EQ(got.signs, want.signs);
    EXPECT_EQ(got.gluedSigns, want.gluedSigns);
    EXPECT_EQ(got.strayMarks, want.strayMarks);
    EXPECT_EQ(got.clashes, want.clashes);
    EXPECT_EQ(got.badCase, want.badCase);
    EXPECT_EQ(got.inOrder, want.inOrder);
    EXPECT_EQ(got.lone, want.lone);
    EXPECT_EQ(got.listed, want.listed);
    // A single-byte reading is worth its signs' cost whatever the language.
    if (!reading.IsDoubleByte()) {
        EXPECT_EQ(reading.Fixed(), want.Cost());
    }
}

MojibakeSigns Signs(std::uint32_t MojibakeSigns::*sign, std::uint32_t n = 1) {
    MojibakeSigns signs;
    signs.*sign = n;
    return signs;
}

std::string Bytes(std::u16string_view text, CodePage page) {
    return TextToBytes(text, page);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadingSigns,
    ::testing::Values(
        SignRow{"plain words", 1251, Bytes(u"да нет", 1251), {}},
        SignRow{"an undefined byte", 1251, Bytes(u"да", 1251) + Hex("98"), Signs(&MojibakeSigns::undefined)},
        SignRow{"a sign apart", 1251, Bytes(u"да ± нет", 1251), Signs(&MojibakeSigns::signs)},
        SignRow{"a sign glued between letters", 1251, Bytes(u"да±нет", 1251), Signs(&MojibakeSigns::gluedSigns)},
        SignRow{"shared punctuation is no sign", 1251, Bytes(u"да – нет…", 1251), {}},
        SignRow{"a point after a letter", 1255, Bytes(u"\u05D1\u05B0", 1255), {}},
        SignRow{"a point with no letter before it", 1255, Bytes(u" \u05B0\u05D1", 1255), Signs(&MojibakeSigns::strayMarks)},
        SignRow{"letters of two scripts in a word", 1251, "caf" + Hex("E9"), Signs(&MojibakeSigns::clashes, 2)},
        SignRow{"a capital after a small letter", 1251, Bytes(u"тДбА", 1251), Signs(&MojibakeSigns::badCase, 2)},
        SignRow{"short words keep their capitals", 1251, Bytes(u"тДб", 1251), {}},
        SignRow{"one-letter words in a row", 1251, Bytes(u"а б в", 1251), Signs(&MojibakeSigns::listed, 2)},
        SignRow{"a one-letter word among words", 1251, Bytes(u"я и ты", 1251), Signs(&MojibakeSigns::listed)},
        SignRow{"a double-byte pair the page lacks", 932, Bytes(u"\u3053\u3093", 932) + Hex("85 40"), Signs(&MojibakeSigns::undefined)},
        SignRow{"a lead byte before a NUL", 932, Bytes(u"\u3053\u3093", 932) + Hex("82 00"), Signs(&MojibakeSigns::undefined)},
        SignRow{"a lead byte cut by the sample's end is left out", 932, Bytes(u"\u3053\u3093", 932) + Hex("82"), {}},
        SignRow{"cells in order", 936, Hex("B0 A1 B0 A2 B0 A3"), Signs(&MojibakeSigns::inOrder, 2)},
        SignRow{"an ideograph alone", 936, Bytes(u"\u4F60 \u4F60\u597D", 936), Signs(&MojibakeSigns::lone)}),
    test::RowName);
// clang-format on

// Where each double-byte page's standard places its characters.
struct RarityRow {
    CodePage page;
    const char* cell;
    Rarity rarity;
};

void PrintTo(const RarityRow& row, std::ostream* os) {
    *os << row.page << " " << row.cell;
}

class DoubleByteKinds : public ::testing::TestWithParam<RarityRow> {};

TEST_P(DoubleByteKinds, PlaceEachCell) {
    const std::string cell = Hex(GetParam().cell);
    const auto lead = static_cast<unsigned char>(cell[0]);
    const auto trail = cell.size() > 1 ? static_cast<unsigned char>(cell[1]) : 0;
    EXPECT_EQ(RarityOf(GetParam().page, lead, trail), GetParam().rarity);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, DoubleByteKinds,
    ::testing::Values(
        RarityRow{932, "82 A0", Rarity::Common},    // hiragana
        RarityRow{932, "83 41", Rarity::Common},    // katakana
        RarityRow{932, "81 42", Rarity::Symbol},    // 。
        RarityRow{932, "88 9F", Rarity::Common},    // the first level
        RarityRow{932, "98 9F", Rarity::Uncommon},  // the second
        RarityRow{932, "FA 40", Rarity::Rare},      // IBM's extension
        RarityRow{932, "B1", Rarity::Rare},         // half-width kana
        RarityRow{936, "B0 A1", Rarity::Common},
        RarityRow{936, "D8 A1", Rarity::Uncommon},
        RarityRow{936, "A1 A3", Rarity::Symbol},
        RarityRow{936, "81 40", Rarity::Rare},      // GBK's extension
        RarityRow{936, "B0 40", Rarity::Rare},
        RarityRow{949, "B0 A1", Rarity::Common},    // 가
        RarityRow{949, "CA A1", Rarity::Uncommon},  // hanja
        RarityRow{949, "81 41", Rarity::Rare},      // the Unified Hangul extension
        RarityRow{949, "A4 A1", Rarity::Symbol},    // jamo
        RarityRow{950, "A4 40", Rarity::Common},
        RarityRow{950, "C9 40", Rarity::Uncommon},
        RarityRow{950, "A1 40", Rarity::Symbol},
        RarityRow{950, "C6 A1", Rarity::Rare}),
    [](const auto& info) { return std::to_string(info.param.page) + "_" + test::SanitizedName(info.param.cell); });
// clang-format on

// The line --report prints: the page, its language and why.
struct DescriptionRow {
    const char* name;
    const char* session;
    std::u16string langCode;
    std::string content;
    std::string line;
};

void PrintTo(const DescriptionRow& row, std::ostream* os) {
    *os << row.name;
}

class ChoiceDescription : public ::testing::TestWithParam<DescriptionRow> {};

TEST_P(ChoiceDescription, SaysWhatWasChosenAndWhy) {
    const test::SessionLocale session(GetParam().session);
    EXPECT_EQ(DescribeLegacyChoice(ExplainLegacyCodePage(GetParam().content, GetParam().langCode)),
              GetParam().line);
}

const std::string Russian = Bytes(u"Привет, как дела? Что ты делаешь сегодня вечером?", 1251);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ChoiceDescription,
    ::testing::Values(
        DescriptionRow{"only ASCII", "de_DE.UTF-8", u"(None)", "Hello", "Read as Windows-1252, the session's page: the file holds only ASCII"},
        DescriptionRow{"the session's page", "de_DE.UTF-8", u"(None)", Bytes(u"Schöne Grüße aus München", 1252), "Read as Windows-1252 (German), the session's page"},
        DescriptionRow{"another page", "en_US.UTF-8", u"(None)", Russian, "Read as Windows-1251 (Russian); the session's page 1252 reads as no language"},
        DescriptionRow{"the code's page", "en_US.UTF-8", u"ru_RU", Russian, "Read as Windows-1251 (Russian), the language code's page; the session's page 1252 reads as no language"},
        DescriptionRow{"a double-byte page", "en_US.UTF-8", u"(None)", Bytes(u"ファイルを開けませんでした。もう一度試してください。", 932), "Read as Windows-932 (Japanese); the session's page 1252 reads as no language"}),
    test::RowName);
// clang-format on

// Past the glance's reach a code's page that leads at a glance is taken
// without a full reading; --report still tells the figures of the whole
// sample, and the page is the one the full search takes.
TEST(ChoiceDescription, ReportsTheWholeSampleWhereTheGlanceDecides) {
    const test::SessionLocale session("en_US.UTF-8");
    const std::u16string russian = u"Привет, как дела? Что ты делаешь сегодня вечером? Пойдём в кино. ";
    const std::u16string polish = u"Dzień dobry, jak się masz? Co robisz dziś wieczorem? Chodźmy do kina. ";
    const std::u16string greek = u"Καλημέρα, τι κάνεις; Τι κάνεις απόψε; Πάμε στον κινηματογράφο. ";
    struct Long {
        std::u16string text;
        CodePage page;
        std::u16string code;
    };
    for (const auto& [sentence, page, code] :
         {Long{russian, 1251, u"ru_RU"}, Long{polish, 1250, u"pl_PL"}, Long{greek, 1253, u"el_GR"}}) {
        std::u16string text;
        while (text.size() < 2000) text += sentence;
        const std::string bytes = Bytes(text, page);
        const LegacyChoice glance = ExplainLegacyCodePage(bytes, code, Search::Glance);
        const LegacyChoice full = ExplainLegacyCodePage(bytes, code, Search::Full);
        EXPECT_EQ(glance.resolved, page) << page;
        EXPECT_EQ(full.resolved, page) << page;
        EXPECT_LT(glance.evidence, full.evidence) << page << ": the glance read the whole sample";
        EXPECT_EQ(DescribeLegacyReading(bytes, code), DescribeLegacyChoice(full)) << page;
    }
}

// The glance is a speed-up: the pages it passes over are never the choice.
// Every real text in every situation, and every dump and letter list in its
// own session and an English one (ondrel_evaluate_detection --glance adds
// the random inputs).
TEST(PageChoice, GlanceChoosesAsTheFullSearch) {
    auto same = [](const std::string& bytes, std::u16string_view code) {
        return ExplainLegacyCodePage(bytes, code, Search::Glance).resolved ==
               ExplainLegacyCodePage(bytes, code, Search::Full).resolved;
    };
    for (const test::SetLanguage& language : test::TextSet())
        for (const bool english : {false, true}) {
            const test::SessionLocale session(english ? "en_US.UTF-8" : language.locale);
            const auto cases = test::CasesOf(language);
            for (std::size_t k = 0; k < cases.size(); ++k) {
                const std::string bytes = test::LegacyBytes(cases[k].text, language.codePage);
                for (const std::string& code :
                     {std::string("(None)"), language.code, test::OtherLanguage(language, k).code})
                    EXPECT_TRUE(same(bytes, Utf8ToText(code))) << cases[k].name << " with " << code;
            }
        }
    for (const test::PageSession& page : test::PageSessions())
        for (const char* locale : {page.locale, "en_US.UTF-8"}) {
            const test::SessionLocale session(locale);
            for (const test::WeakCase& c : test::DumpsAndLists(page.codePage))
                EXPECT_TRUE(same(c.bytes, u"(None)")) << c.name << " in " << locale;
        }
}

// Romanian's ş and ţ are the cedilla letters of its page: its words are
// counted with them, not with the comma-below letters they write today.
TEST(LetterPairs, FoldRomaniansCommaLettersToTheCedillaOnes) {
    const auto romanian = LetterPairsForLocale("ro-RO");
    ASSERT_TRUE(romanian.has_value());
    EXPECT_NE(test::IndexOfLetter(*romanian, u'\u015F'), romanian->Foreign());  // ş
    EXPECT_NE(test::IndexOfLetter(*romanian, u'\u0163'), romanian->Foreign());  // ţ
    EXPECT_EQ(test::IndexOfLetter(*romanian, u'\u0219'), romanian->Foreign());  // ș
}

}  // namespace
}  // namespace ondrel
