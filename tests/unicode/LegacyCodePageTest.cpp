#include <gtest/gtest.h>

#include <tuple>

#include "Evidence.h"
#include "LegacyCodePage.h"
#include "LetterPairs.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"
#include "support/LetterIndex.h"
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
        ChoiceRow{"a short Serbian cue in Latin", "en_US.UTF-8", u"sr_RS", Bytes(u"\u0106ao, \u0161ta radi\u0161?", 1250), 1250},
        // Too little to go on keeps the session's page.
        ChoiceRow{"one letter only", "en_US.UTF-8", u"(None)", Hex("E9"), SystemAnsi},
        ChoiceRow{"same page as the session", "de_DE.UTF-8", u"fr_FR", Bytes(u"Café crème", 1252), SystemAnsi},
        ChoiceRow{"session's own text wins", "ru_RU.UTF-8", u"de_DE", Russian1251, SystemAnsi},
        ChoiceRow{"plain ASCII gives no evidence", "en_US.UTF-8", u"ru_RU", "Hello there!", SystemAnsi},
        ChoiceRow{"only shared punctuation is a tie", "en_US.UTF-8", u"ru_RU", Hex("93 48 69 94 20 96"), SystemAnsi},
        ChoiceRow{"French glued to Cyrillic stays French", "en_US.UTF-8", u"ru_RU",
                  "Caf" + Hex("E9") + " cr" + Hex("E8") + "me br" + Hex("FB") + "l" + Hex("E9 E9"), SystemAnsi},
        // What the session's page reads, a handful of letters or a broken
        // sequence, no other page moves.
        ChoiceRow{"Turkish letters in a Turkish session", "tr_TR.UTF-8", u"(None)", Bytes(u"\u011E\u0130\u015E\u011F\u0131\u015F", 1254), SystemAnsi},
        ChoiceRow{"broken UTF-8 in a German session", "de_DE.UTF-8", u"(None)", Hex("C3 A4 E9 20"), SystemAnsi},
        ChoiceRow{"bytes 1252 passes through", "de_DE.UTF-8", u"(None)", "A" + Hex("81 8D 8F 90 9D") + "B", SystemAnsi},
        ChoiceRow{"Hebrew with English words and a Czech code", "he_IL.UTF-8", u"cs_CZ",
                  Bytes(u"הקובץ Film.srt נשמר בתיקייה Downloads, ואפשר לפתוח אותו ב-VLC.", 1255), SystemAnsi},
        ChoiceRow{"Romanian in its own session", "ro_RO.UTF-8", u"(None)",
                  Bytes(u"Aceşti paşi sunt necesari pentru ţară şi pentru oraşul nostru.", 1250), SystemAnsi},
        ChoiceRow{"Romanian with no hint", "en_US.UTF-8", u"(None)",
                  Bytes(u"Aceşti paşi sunt necesari pentru ţară şi pentru oraşul nostru.", 1250), 1250},
        // A session of a language other than English speaks for its page:
        // a short cue that an English session reads in 1250 stays.
        ChoiceRow{"a short Polish cue in an English session", "en_US.UTF-8", u"(None)",
                  Bytes(u"Dziękuję bardzo", 1250), 1250},
        ChoiceRow{"a short Polish cue in a German session", "de_DE.UTF-8", u"(None)",
                  Bytes(u"Dziękuję bardzo", 1250), SystemAnsi},
        // Only the code's second script names the page of so short a cue.
        ChoiceRow{"a Serbian word in Latin with the code", "en_US.UTF-8", u"sr_RS", Bytes(u"Reč", 1250), 1250},
        ChoiceRow{"a Serbian word in Latin without", "en_US.UTF-8", u"(None)", Bytes(u"Reč", 1250), SystemAnsi},
        ChoiceRow{"curly quotes are no Korean", "en_US.UTF-8", u"ko_KR", Hex("93") + "Hello" + Hex("94") + " she said.", SystemAnsi}),
    test::RowName);
// clang-format on

// Counted from the word lists at build time: a pair Russian words often
// have, one they never have, a letter it does not write; a name looked up
// by its script when the locale has none of its own.
TEST(LetterPairs, KnowWhichPairsALanguagesWordsHave) {
    const auto russian = LetterPairsForLocale("ru-RU");
    ASSERT_TRUE(russian.has_value());
    EXPECT_EQ(russian->Tag(), "ru");
    EXPECT_EQ(russian->CodePage(), 1251);
    const auto s = test::IndexOfLetter(*russian, u'\u0441'),
               t = test::IndexOfLetter(*russian, u'\u0442');  // с, т
    EXPECT_GT(russian->Worth(s, t), 4);                       // "ст": over a bit
    const auto hard = test::IndexOfLetter(*russian, u'\u044A'),
               soft = test::IndexOfLetter(*russian, u'\u044C');
    constexpr int Floor = -8 * Bit;
    EXPECT_LT(russian->Worth(hard, soft), -4 * Bit);  // "ъь": words never have it
    EXPECT_EQ(test::IndexOfLetter(*russian, u'\u00E9'), russian->Foreign());
    EXPECT_EQ(russian->Worth(test::IndexOfLetter(*russian, u'\u00E9'), s), Floor);
    EXPECT_FALSE(russian->WritesAsciiLetters());

    const auto serbianLatin = LetterPairsForLocale("sr-Latn-RS");
    ASSERT_TRUE(serbianLatin.has_value());
    EXPECT_EQ(serbianLatin->Tag(), "sr-Latn");
    EXPECT_EQ(serbianLatin->CodePage(), 1250);
    EXPECT_TRUE(serbianLatin->WritesAsciiLetters());
    EXPECT_FALSE(LetterPairsForLocale("ja-JP").has_value());
}

}  // namespace
}  // namespace ondrel
