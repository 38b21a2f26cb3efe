/*
 * Checks which language codes count as Facebook locales and what is suggested for those that do
 * not. Each table row sends one code through four functions, so that the exact match, the decision
 * to warn, the nearest locale and the warning text have to agree. A separate test checks the list
 * itself: the form of its codes, that none comes twice, and that a core set is there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FacebookLocale.h"
#include "support/CaseRows.h"

namespace ondrel {
namespace {

struct LocaleRow {
    const char* name;
    std::u16string code;
    bool known;           // exactly one of Facebook's codes
    // Not the opposite of known: "(None)", "de" and the empty code are neither known nor warned
    // about.
    bool warned;          // names a file, but Facebook does not know it
    const char* nearest;  // "" for none
    const char* warning;  // the --report line after "Warning: "
};

void PrintTo(const LocaleRow& row, std::ostream* os) {
    *os << row.name;
}

class FacebookLocaleCases : public ::testing::TestWithParam<LocaleRow> {};

// The rows pin how a neighbour is chosen. Letter case and a hyphen do not matter, so "PT_BR" gives
// "pt_BR". A known language with a country it is not listed for gives another locale of that
// language: "de_AT" gives "de_DE". With an unknown language the country decides, but only if it
// has a single locale: "xx_RU" gives "ru_RU", while "xx_IN" gives none.
TEST_P(FacebookLocaleCases, KnownNearestAndWarning) {
    const LocaleRow& row = GetParam();
    EXPECT_EQ(IsFacebookLocale(row.code), row.known);
    EXPECT_EQ(IsUnknownToFacebook(row.code), row.warned);
    const FacebookLocale* nearest = NearestFacebookLocale(row.code);
    // A null result is turned into the empty string, because a std::string must not be built from
    // a null pointer; it then matches the "" of rows without a neighbour.
    EXPECT_EQ(nearest ? std::string(nearest->code) : std::string(), row.nearest);
    // Empty for known codes and for those that name no file; the "did you mean" part is left out
    // where nearest is null.
    EXPECT_EQ(LocaleWarningText(row.code), row.warning);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, FacebookLocaleCases,
    ::testing::Values(
        LocaleRow{"default code", u"de_DE", true, false, "de_DE", ""},
        LocaleRow{"Arabic umbrella locale", u"ar_AR", true, false, "ar_AR", ""},
        LocaleRow{"Latin American Spanish", u"es_LA", true, false, "es_LA", ""},
        LocaleRow{"Traditional Chinese of Hong Kong", u"zh_HK", true, false, "zh_HK", ""},
        LocaleRow{"Canadian French", u"fr_CA", true, false, "fr_CA", ""},
        LocaleRow{"country in lower case", u"de_de", false, true, "de_DE",
                  "\"de_de\" is not a Facebook locale (did you mean \"de_DE\"?)"},
        LocaleRow{"all in capitals", u"PT_BR", false, true, "pt_BR",
                  "\"PT_BR\" is not a Facebook locale (did you mean \"pt_BR\"?)"},
        LocaleRow{"hyphen for the underscore", u"en-GB", false, true, "en_GB",
                  "\"en-GB\" is not a Facebook locale (did you mean \"en_GB\"?)"},
        LocaleRow{"Arabic of the Emirates", u"ar_AE", false, true, "ar_AR",
                  "\"ar_AE\" is not a Facebook locale (did you mean \"ar_AR\"?)"},
        LocaleRow{"Mexican Spanish: the umbrella", u"es_MX", false, true, "es_LA",
                  "\"es_MX\" is not a Facebook locale (did you mean \"es_LA\"?)"},
        LocaleRow{"Austrian German: the language's own country", u"de_AT", false, true, "de_DE",
                  "\"de_AT\" is not a Facebook locale (did you mean \"de_DE\"?)"},
        LocaleRow{"Australian English: the language's first", u"en_AU", false, true, "en_GB",
                  "\"en_AU\" is not a Facebook locale (did you mean \"en_GB\"?)"},
        LocaleRow{"unknown language, country of one locale", u"xx_RU", false, true, "ru_RU",
                  "\"xx_RU\" is not a Facebook locale (did you mean \"ru_RU\"?)"},
        LocaleRow{"unknown language, country of many", u"xx_IN", false, true, "",
                  "\"xx_IN\" is not a Facebook locale"},
        LocaleRow{"nothing near", u"xx_XX", false, true, "", "\"xx_XX\" is not a Facebook locale"},
        LocaleRow{"a letter outside ASCII: by its country", u"d\u00E9_DE", false, true, "de_DE",
                  "\"d\xC3\xA9_DE\" is not a Facebook locale (did you mean \"de_DE\"?)"},
        LocaleRow{"nothing in ASCII", u"\u0434\u0435_\u0414\u0415", false, true, "",
                  "\"\xD0\xB4\xD0\xB5_\xD0\x94\xD0\x95\" is not a Facebook locale"},
        LocaleRow{"(None) names no file", u"(None)", false, false, "", ""},
        LocaleRow{"short code names no file", u"de", false, false, "", ""},
        LocaleRow{"empty code", u"", false, false, "", ""}),
    test::RowName);
// clang-format on

// Every row is a code of Facebook's form with both names, once; and the codes
// the box offers and the core set are there.
TEST(FacebookLocaleList, HoldsFacebooksCodesOnce) {
    std::set<std::string> codes;
    for (const FacebookLocale& locale : FacebookLocales()) {
        const std::string code = locale.code;
        // second is false when the code is already in the set, so a duplicate row fails here; the
        // counts below could not show it, being at most 1 in a set.
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_EQ(code.size(), 5u);
        EXPECT_EQ(code[2], '_') << code;
        EXPECT_FALSE(std::string(locale.englishName).empty()) << code;
        EXPECT_FALSE(std::string(locale.ownName).empty()) << code;
    }
    for (const char* code :
         {"de_DE", "en_US", "es_ES", "fr_FR", "it_IT", "ar_AR", "es_LA", "en_GB", "pt_BR", "pt_PT", "zh_CN",
          "zh_TW", "zh_HK", "ja_JP", "ko_KR", "ru_RU", "tr_TR", "nl_NL", "pl_PL", "sv_SE", "nb_NO", "da_DK",
          "fi_FI", "cs_CZ", "el_GR", "hu_HU", "ro_RO", "he_IL", "hi_IN", "id_ID", "th_TH", "vi_VN", "fr_CA"})
        EXPECT_EQ(codes.count(code), 1u) << code;
    // The "ar_AE" row above rests on this: only an absent code is warned about and led to "ar_AR".
    EXPECT_EQ(codes.count("ar_AE"), 0u);
}

}  // namespace
}  // namespace ondrel
