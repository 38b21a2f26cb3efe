/*
 * Checks which ANSI code page SystemAnsiCodePage gives for a POSIX session locale. Each row
 * becomes one test, which sets the locale through a SessionLocale and then asks for the page, so
 * the session object must come first and stay alive during the call.
 */
#include <gtest/gtest.h>

#include "SystemCodePage.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"

namespace ondrel {
namespace {

struct LocaleRow {
    const char* locale;
    CodePage codePage;
};

// The quotes keep the row with the empty locale visible in the output.
void PrintTo(const LocaleRow& row, std::ostream* os) {
    *os << '"' << row.locale << '"';
}

class LocaleTable : public ::testing::TestWithParam<LocaleRow> {};

// The session's locale, as LC_ALL names it.
TEST_P(LocaleTable, GivesWindowsDefaultAnsiCodePage) {
    const test::SessionLocale session(GetParam().locale);
    const CodePage actual = SystemAnsiCodePage();
    EXPECT_EQ(actual, GetParam().codePage) << "locale \"" << GetParam().locale << "\": expected code page "
                                           << GetParam().codePage << ", got " << actual;
}

// Language and territory decide together: zh_CN gives 936, zh_TW 950. An encoding suffix does not
// choose the page, so de_DE.UTF-8 still gives 1252, but a script modifier can: sr_RS is 1251 and
// sr_RS@latin 1250. With an unlisted territory the language alone counts, as ru_XX gives 1251,
// while the wholly unknown xx_YY ends at 1252.
INSTANTIATE_TEST_SUITE_P(
    Rows, LocaleTable,
    ::testing::Values(LocaleRow{"", 1252}, LocaleRow{"C", 1252}, LocaleRow{"POSIX", 1252},
                      LocaleRow{"C.UTF-8", 1252}, LocaleRow{"de_DE.UTF-8", 1252},
                      LocaleRow{"de_DE@euro", 1252}, LocaleRow{"en_US", 1252},
                      LocaleRow{"pl_PL.ISO-8859-2", 1250}, LocaleRow{"cs_CZ.UTF-8", 1250},
                      LocaleRow{"ru_RU.UTF-8", 1251}, LocaleRow{"uk_UA", 1251},
                      LocaleRow{"el_GR.UTF-8", 1253}, LocaleRow{"tr_TR.UTF-8", 1254},
                      LocaleRow{"he_IL.UTF-8", 1255}, LocaleRow{"ar_EG.UTF-8", 1256},
                      LocaleRow{"lt_LT.UTF-8", 1257}, LocaleRow{"vi_VN", 1258}, LocaleRow{"th_TH.UTF-8", 874},
                      LocaleRow{"ja_JP.UTF-8", 932}, LocaleRow{"zh_CN.GB18030", 936},
                      LocaleRow{"zh_TW.UTF-8", 950}, LocaleRow{"zh_HK", 950}, LocaleRow{"ko_KR.EUC-KR", 949},
                      // glibc names a script through a modifier or implies one.
                      LocaleRow{"sr_RS", 1251}, LocaleRow{"sr_RS@latin", 1250}, LocaleRow{"uz_UZ", 1254},
                      LocaleRow{"uz_UZ@cyrillic", 1251}, LocaleRow{"az_AZ", 1254}, LocaleRow{"bs_BA", 1250},
                      LocaleRow{"ha_NG", 1252},
                      // Unicode-only locales of Windows, and what Windows does not know.
                      LocaleRow{"hi_IN.UTF-8", 1252}, LocaleRow{"ka_GE", 1252}, LocaleRow{"xx_YY", 1252},
                      // A territory Windows does not list falls back to the language.
                      LocaleRow{"ru_XX", 1251}, LocaleRow{"ja", 932}),
    [](const auto& info) { return test::SanitizedName(info.param.locale); });

}  // namespace
}  // namespace ondrel
