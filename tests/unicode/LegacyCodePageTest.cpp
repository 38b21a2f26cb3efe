#include <gtest/gtest.h>

#include <tuple>

#include "ExemplarSets.h"
#include "LegacyCodePage.h"
#include "LetterPairs.h"
#include "Plausibility.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::Hex;

// "Привет, как дела?" in 1251.
const std::string Russian1251 = TextToBytes(
    u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043A\u0430\u043A "
    u"\u0434\u0435\u043B\u0430?",
    1251);

std::string Bytes(std::u16string_view text, CodePage codePage) {
    return TextToBytes(text, codePage);
}

// Hebrew with vowel points: in 1251 the points are Cyrillic capitals
// inside lower-case words ("тДбАшДйъ").
const std::string PointedHebrew = Bytes(u"עִבְרִית הִיא שָׂפָה שֵׁמִית, וְהִיא נִכְתֶּבֶת מִיָּמִין לִשְׂמֹאל.", 1255);

struct ChoiceRow {
    const char* name;
    const char* session;
    std::u16string langCode;
    std::string content;
    CodePage chosen;
};

void PrintTo(const ChoiceRow& row, std::ostream* os) {
    *os << row.name;
}

class LegacyChoice : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(LegacyChoice, PicksTheCandidate) {
    const test::SessionLocale session(GetParam().session);
    EXPECT_EQ(ChooseLegacyCodePage(GetParam().content, GetParam().langCode), GetParam().chosen);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, LegacyChoice,
    ::testing::Values(
        ChoiceRow{"code of another page and text of it", "en_US.UTF-8", u"ru_RU", Russian1251, 1251},
        ChoiceRow{"code in other letter case", "en_US.UTF-8", u"RU_ru", Russian1251, 1251},
        ChoiceRow{"a language alone names its locale", "en_US.UTF-8", u"ru", Russian1251, 1251},
        ChoiceRow{"C locale counts as English", "C", u"ru_RU", Russian1251, 1251},
        // With no usable code the text's own page is found among all of them.
        ChoiceRow{"(None) names no locale", "en_US.UTF-8", u"(None)", Russian1251, 1251},
        ChoiceRow{"unknown code", "en_US.UTF-8", u"xx_XX", Russian1251, 1251},
        ChoiceRow{"empty code", "en_US.UTF-8", u"", Russian1251, 1251},
        ChoiceRow{"code outside ASCII", "en_US.UTF-8", u"r\u00FC_RU", Russian1251, 1251},
        ChoiceRow{"locale without ANSI page", "en_US.UTF-8", u"hi_IN", Russian1251, 1251},
        ChoiceRow{"code of the session's page", "en_US.UTF-8", u"de_DE", Russian1251, 1251},
        ChoiceRow{"Polish with no hint", "en_US.UTF-8", u"(None)",
                  Bytes(u"Zażółć gęślą jaźń, powiedział cicho i wyszedł.", 1250), 1250},
        ChoiceRow{"Arabic with a Cyrillic code", "en_US.UTF-8", u"bg_BG",
                  Bytes(u"اللغة العربية من أكثر اللغات انتشارا في العالم", 1256), 1256},
        ChoiceRow{"Greek in a Russian session", "ru_RU.UTF-8", u"(None)",
                  Bytes(u"Πού ήσουν; Σε περιμέναμε όλο το βράδυ!", 1253), 1253},
        // A code whose language is written in two scripts names both pages.
        ChoiceRow{"Serbian in Latin letters", "en_US.UTF-8", u"sr_RS",
                  Bytes(u"Ćao, šta radiš večeras? Možemo li da se nađemo?", 1250), 1250},
        ChoiceRow{"Serbian in Cyrillic letters", "en_US.UTF-8", u"sr_RS",
                  Bytes(u"Ћао, шта радиш вечерас? Можемо ли да се нађемо?", 1251), 1251},
        // A code is no reason to misread plausible text of the session's page.
        ChoiceRow{"Italian with a Russian code", "en_US.UTF-8", u"ru_RU",
                  Bytes(u"AdobeRGB è spesso usato per la stampa.", 1252), SystemAnsi},
        ChoiceRow{"Galician with a Slovak code", "en_US.UTF-8", u"sk_SK",
                  Bytes(u"Teña coidado co can, que morde.", 1252), SystemAnsi},
        ChoiceRow{"pointed Hebrew with a Russian code", "he_IL.UTF-8", u"ru_RU", PointedHebrew, SystemAnsi},
        ChoiceRow{"pointed Hebrew with a Bulgarian code", "he_IL.UTF-8", u"bg_BG", PointedHebrew, SystemAnsi},
        ChoiceRow{"pointed Hebrew with a Greek code", "he_IL.UTF-8", u"el_GR", PointedHebrew, SystemAnsi},
        // Pages that give the same text are one reading: Albanian's ë is the
        // same byte in 1250 and 1252, and Lithuanian's ė in 1257.
        ChoiceRow{"Albanian in an English session", "en_US.UTF-8", u"(None)",
                  Bytes(u"Gabim gjatë importimit të të dhënës së zgjedhur", 1250), SystemAnsi},
        ChoiceRow{"Turkish in its own session", "tr_TR.UTF-8", u"(None)",
                  Bytes(u"Neredeydin? Bütün akşam seni bekledik, yardımcı olmadın.", 1254), SystemAnsi},
        // The double-byte pages by how many of their characters are common ones.
        ChoiceRow{"Japanese with no hint", "en_US.UTF-8", u"(None)",
                  Bytes(u"ファイルを開けませんでした。もう一度試してください。", 932), 932},
        ChoiceRow{"Simplified Chinese with no hint", "en_US.UTF-8", u"(None)",
                  Bytes(u"无法打开文件，请再试一次。", 936), 936},
        ChoiceRow{"Korean with no hint", "en_US.UTF-8", u"(None)",
                  Bytes(u"파일을 열 수 없습니다. 다시 시도하십시오.", 949), 949},
        ChoiceRow{"Traditional Chinese with no hint", "en_US.UTF-8", u"(None)",
                  Bytes(u"無法開啟檔案，請再試一次。", 950), 950},
        ChoiceRow{"Thai with no hint", "en_US.UTF-8", u"(None)",
                  Bytes(u"ไม่สามารถเปิดแฟ้มได้ กรุณาลองอีกครั้ง", 874), 874},
        ChoiceRow{"Vietnamese with no hint", "en_US.UTF-8", u"(None)",
                  test::LegacyBytes(u"Không thể mở tập tin. Hãy thử lại một lần nữa.", 1258), 1258},
        // Where the text is too short for the search over every page to move,
        // the hints decide: a tie, a code beyond ASCII, a code of two scripts.
        ChoiceRow{"a tie of the code's page keeps the session's", "de_DE.UTF-8", u"hu_HU",
                  Bytes(u"Sch\u00F6n m\u00FCde", 1252), SystemAnsi},
        ChoiceRow{"one letter of the code's page", "en_US.UTF-8", u"ru_RU", Bytes(u"\u042F", 1251), 1251},
        ChoiceRow{"one letter, a code outside ASCII", "en_US.UTF-8", u"\u0172u_RU", Bytes(u"\u042F", 1251), SystemAnsi},
        ChoiceRow{"one Serbian letter in Latin", "en_US.UTF-8", u"sr_RS", Bytes(u"\u0106ao", 1250), 1250},
        // Too little to go on keeps the session's page.
        ChoiceRow{"one letter only", "en_US.UTF-8", u"(None)", Hex("E9"), SystemAnsi},
        ChoiceRow{"same page as the session", "de_DE.UTF-8", u"fr_FR", Bytes(u"Café crème", 1252), SystemAnsi},
        ChoiceRow{"session's own text wins", "ru_RU.UTF-8", u"de_DE", Russian1251, SystemAnsi},
        ChoiceRow{"plain ASCII gives no evidence", "en_US.UTF-8", u"ru_RU", "Hello there!", SystemAnsi},
        ChoiceRow{"only shared punctuation is a tie", "en_US.UTF-8", u"ru_RU", Hex("93 48 69 94 20 96"), SystemAnsi},
        ChoiceRow{"French glued to Cyrillic stays French", "en_US.UTF-8", u"ru_RU",
                  "Caf" + Hex("E9") + " cr" + Hex("E8") + "me br" + Hex("FB") + "l" + Hex("E9 E9"), SystemAnsi},
        ChoiceRow{"curly quotes are no Korean", "en_US.UTF-8", u"ko_KR", Hex("93") + "Hello" + Hex("94") + " she said.", SystemAnsi}),
    test::RowName);
// clang-format on

TEST(ExemplarSets, GiveEachLanguageItsLetters) {
    const auto russian = ExemplarsForLocale("ru-RU");
    ASSERT_TRUE(russian.has_value());
    EXPECT_EQ(russian->Of(u'\u0436'), Membership::Core);  // ж
    EXPECT_EQ(russian->Of(u'\u0416'), Membership::Core);  // Ж: upper case comes with the set
    EXPECT_EQ(russian->Of(u'\u00E9'), Membership::None);

    const auto english = ExemplarsForLocale("en");
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(english->Of(u'\u00E9'), Membership::Auxiliary);  // é of café
    EXPECT_EQ(english->Of(u'\u0436'), Membership::None);

    // Vietnamese files write tone marks apart from their letters.
    const auto vietnamese = ExemplarsForLocale("vi-VN");
    ASSERT_TRUE(vietnamese.has_value());
    EXPECT_EQ(vietnamese->Of(u'\u0301'), Membership::Core);

    EXPECT_FALSE(ExemplarsForLocale("xx-XX").has_value());
    EXPECT_FALSE(ExemplarsForLocale("ru_RU").has_value());  // Windows' names only
}

// Counted from the word lists at build time: a pair Russian words often
// have, one they never have, a letter it does not write; a name looked up
// by its script when the locale has none of its own.
TEST(LetterPairs, KnowWhichPairsALanguagesWordsHave) {
    const auto russian = LetterPairsForLocale("ru-RU");
    ASSERT_TRUE(russian.has_value());
    EXPECT_EQ(russian->Tag(), "ru");
    EXPECT_EQ(russian->CodePage(), 1251);
    const auto s = russian->IndexOf(u'\u0441'), t = russian->IndexOf(u'\u0422');  // с, Т
    EXPECT_EQ(russian->Worth(s, t), 2);                                           // "ст"
    const auto hard = russian->IndexOf(u'\u044A'), soft = russian->IndexOf(u'\u044C');
    EXPECT_EQ(russian->Worth(hard, soft), -2);  // "ъь"
    EXPECT_EQ(russian->IndexOf(u'\u00E9'), russian->Foreign());
    EXPECT_EQ(russian->Worth(russian->IndexOf(u'\u00E9'), s), -2);
    EXPECT_FALSE(russian->WritesAsciiLetters());

    const auto serbianLatin = LetterPairsForLocale("sr-Latn-RS");
    ASSERT_TRUE(serbianLatin.has_value());
    EXPECT_EQ(serbianLatin->Tag(), "sr-Latn");
    EXPECT_EQ(serbianLatin->CodePage(), 1250);
    EXPECT_TRUE(serbianLatin->WritesAsciiLetters());
    EXPECT_FALSE(LetterPairsForLocale("ja-JP").has_value());
}

TEST(Plausibility, CountsBrokenDoubleByteSequencesAgainst) {
    const auto japanese = TextLanguageForLocale("ja-JP");
    ASSERT_TRUE(japanese.has_value());
    const std::string words = TextToBytes(u"\u3053\u3093\u306B\u3061\u306F", 932);  // こんにちは
    const auto whole = Plausibility(words, 932, *japanese);
    ASSERT_TRUE(whole.has_value());
    EXPECT_DOUBLE_EQ(whole->characters, 1.0);
    // A lead byte before a NUL, and a pair the page does not define: each
    // counts against.
    for (const char* tail : {"82 00 85 40", "82 00", "85 40"}) {
        const auto broken = Plausibility(words + Hex(tail), 932, *japanese);
        ASSERT_TRUE(broken.has_value()) << tail;
        EXPECT_LT(broken->characters, whole->characters) << tail;
    }
    EXPECT_FALSE(Plausibility("plain", 932, *japanese).has_value());
}

// The letter pairs of a word that hold a letter beyond ASCII, the pairs of
// its first and last letters with the word's edges among them, each worth
// what the language's words make of it. Made-up words of pairs the words
// often have and pairs they never have ("ыйь", "füq"), so that each pair
// left out or counted twice changes the mean.
TEST(Plausibility, WeighsTheLetterPairsOfEachWord) {
    for (const auto& [locale, page, word] : {std::tuple{"ru-RU", 1251, std::u16string(u"\u044B\u0439\u044C")},
                                             std::tuple{"de-DE", 1252, std::u16string(u"f\u00FCq")}}) {
        const auto language = TextLanguageForLocale(locale);
        ASSERT_TRUE(language.has_value() && language->pairs.has_value()) << locale;
        const LetterPairModel& model = *language->pairs;
        const std::u16string edged = u" " + word + u" ";
        auto index = [&](char16_t c) { return c == u' ' ? LetterPairModel::Edge : model.IndexOf(c); };
        double points = 0;
        int pairs = 0;
        for (std::size_t i = 0; i + 1 < edged.size(); ++i) {
            if (edged[i] < 0x80 && edged[i + 1] < 0x80) continue;
            points += model.Worth(index(edged[i]), index(edged[i + 1]));
            ++pairs;
        }
        const auto evidence = Plausibility(TextToBytes(word, page), page, *language);
        ASSERT_TRUE(evidence.has_value() && evidence->pairs.has_value()) << locale;
        EXPECT_DOUBLE_EQ(*evidence->pairs, points / 2 / pairs) << locale;
    }
}

// Each mark the score weighs, alone in a sample, against the same letters
// without it: +1 for a letter of the language's own, +0.5 for an auxiliary
// one, 0 for others, -1 for each mark of mojibake.
struct SignalRow {
    const char* name;
    const char* locale;
    CodePage page;
    std::u16string text;
    double characters;
};

void PrintTo(const SignalRow& row, std::ostream* os) {
    *os << row.name;
}

class PlausibilitySignal : public ::testing::TestWithParam<SignalRow> {};

TEST_P(PlausibilitySignal, WeighsTheSample) {
    const auto language = TextLanguageForLocale(GetParam().locale);
    ASSERT_TRUE(language.has_value());
    const auto evidence =
        Plausibility(test::LegacyBytes(GetParam().text, GetParam().page), GetParam().page, *language);
    ASSERT_TRUE(evidence.has_value());
    EXPECT_DOUBLE_EQ(evidence->characters, GetParam().characters);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, PlausibilitySignal,
    ::testing::Values(
        SignalRow{"own letters", "ru-RU", 1251, u"\u0434\u0430 \u043D\u0435\u0442", 1.0},
        // Latin letters in a Russian word: both neighbours count against.
        SignalRow{"letters beside another script", "ru-RU", 1251, u"caf\u0439", -0.5},
        SignalRow{"the same letters apart", "ru-RU", 1251, u"caf \u0439", 1.0},
        SignalRow{"a capital after a small letter", "ru-RU", 1251, u"\u0442\u0414\u0431\u0410", -1.0},
        SignalRow{"short words keep their capitals", "ru-RU", 1251, u"\u0442\u0414\u0431", 1.0},
        SignalRow{"a sign glued between letters", "ru-RU", 1251, u"\u0430\u00B1\u0431", 1.0 / 3},
        SignalRow{"the sign apart", "ru-RU", 1251, u"\u0430 \u00B1 \u0431", 2.0 / 3},
        SignalRow{"an undefined byte", "ru-RU", 1251, u"\u0430\u0098\u0431", 1.0 / 3},
        SignalRow{"shared punctuation", "ru-RU", 1251, u"\u0430\u2013\u0431", 1.0},
        SignalRow{"a core letter", "de-DE", 1252, u"\u00FCber", 1.0},
        SignalRow{"an auxiliary letter", "en-US", 1252, u"caf\u00E9", 0.5},
        SignalRow{"a letter of no exemplar set", "ru-RU", 1251, u"\u0430 \u0459", 0.5},
        // Judged in another page than the one its letters were tabled for.
        SignalRow{"a core letter of another page", "de-DE", 1250, u"\u00FCber", 1.0},
        SignalRow{"an auxiliary letter of another page", "de-DE", 1250, u"caf\u00E9", 0.5}),
    test::RowName);
// clang-format on

}  // namespace
}  // namespace ondrel
