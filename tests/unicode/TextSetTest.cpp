// The real texts of tests/data/texts (Debian's translations, 53 languages),
// each in its legacy page, read in the situations a user meets. Where the
// session or the language code fits the file, every case must come back as
// the text it was; where neither gives a usable hint, every case but the
// known misses, and at least 97% of each situation.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "LegacyCodePage.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"
#include "support/TextSet.h"

namespace ondrel {
namespace {

using test::SetCase;
using test::SetLanguage;

struct Situation {
    const char* name;
    bool englishSession;
    enum Code { None, Own, Other } code;
    bool everyCase;  // the hints fit the file: no miss is allowed
};

constexpr Situation Situations[] = {
    {"OwnSessionNone", false, Situation::None, true},
    {"EnglishSessionOwnCode", true, Situation::Own, true},
    {"OwnSessionOtherCode", false, Situation::Other, true},
    {"EnglishSessionOtherCode", true, Situation::Other, false},
    {"EnglishSessionNone", true, Situation::None, false},
};

const std::set<std::string>& KnownMisses() {
    static const std::set<std::string> misses = [] {
        std::set<std::string> lines;
        std::ifstream in(std::string(ONDREL_TEXT_SET_DIR) + "/known_misses.list");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') lines.insert(line);
        return lines;
    }();
    return misses;
}

std::string CodeFor(const Situation& situation, const SetLanguage& language, std::size_t index) {
    switch (situation.code) {
        case Situation::None:
            return "(None)";
        case Situation::Own:
            return language.code;
        case Situation::Other:
            break;
    }
    return test::OtherLanguage(language, index).code;
}

// Whether the case reads right in the situation, as the choice and the
// decoder make it.
bool ReadsRight(const Situation& situation, const SetLanguage& language, const SetCase& c,
                std::size_t index) {
    const test::SessionLocale session(situation.englishSession ? "en_US.UTF-8" : language.locale);
    const std::string bytes = test::LegacyBytes(c.text, language.codePage);
    const CodePage chosen = ChooseLegacyCodePage(bytes, Utf8ToText(CodeFor(situation, language, index)));
    return test::Nfc(BytesToText(bytes, chosen)) == test::Nfc(c.text);
}

class TextSetTest : public ::testing::TestWithParam<std::tuple<std::size_t, Situation>> {};

TEST_P(TextSetTest, ReadsEachCaseAsItsText) {
    const auto& [languageIndex, situation] = GetParam();
    const SetLanguage& language = test::TextSet()[languageIndex];
    const auto cases = test::CasesOf(language);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const bool known =
            !situation.everyCase && KnownMisses().count(std::string(situation.name) + " " + cases[k].name);
        // The list is exact: a known miss that comes right is taken off it.
        EXPECT_EQ(ReadsRight(situation, language, cases[k], k), !known)
            << cases[k].name << " with " << CodeFor(situation, language, k)
            << (known ? ": reads right now, take it off known_misses.list" : "");
    }
}

std::vector<std::size_t> LanguageIndexes() {
    std::vector<std::size_t> indexes(test::TextSet().size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = i;
    return indexes;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextSetTest,
                         ::testing::Combine(::testing::ValuesIn(LanguageIndexes()),
                                            ::testing::ValuesIn(Situations)),
                         [](const auto& info) {
                             return test::SanitizedName(test::TextSet()[std::get<0>(info.param)].tag) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The set is what the measurements say it is: enough languages, cases and
// code pages, and every known miss a case of it.
TEST(TextSet, CoversTheLegacyPages) {
    std::set<CodePage> pages;
    std::set<std::string> names;
    for (const SetLanguage& language : test::TextSet()) {
        pages.insert(language.codePage);
        for (const SetCase& c : test::CasesOf(language)) names.insert(c.name);
    }
    EXPECT_GE(test::TextSet().size(), 40u);
    EXPECT_EQ(pages, (std::set<CodePage>{874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256,
                                         1257, 1258}));
    // Each in a situation where misses are allowed: a line of any other is
    // never checked, and would stay when its case came right.
    std::set<std::string> allowingMisses;
    for (const Situation& situation : Situations)
        if (!situation.everyCase) allowingMisses.insert(situation.name);
    for (const std::string& miss : KnownMisses()) {
        const std::string name = miss.substr(miss.find(' ') + 1);
        EXPECT_TRUE(names.count(name)) << miss;
        EXPECT_TRUE(allowingMisses.count(miss.substr(0, miss.find(' '))))
            << miss << ": no situation that allows misses; take it off known_misses.list";
    }
}

// Where the hints give nothing usable, at least 95% of the cases still read right.
class TextSetShareTest : public ::testing::TestWithParam<Situation> {};

TEST_P(TextSetShareTest, ReadsAtLeast97PercentRight) {
    std::size_t right = 0, total = 0;
    for (const SetLanguage& language : test::TextSet()) {
        const auto cases = test::CasesOf(language);
        for (std::size_t k = 0; k < cases.size(); ++k, ++total)
            right += ReadsRight(GetParam(), language, cases[k], k);
    }
    EXPECT_GE(right * 100, total * 97) << right << " of " << total;
}

INSTANTIATE_TEST_SUITE_P(Situations, TextSetShareTest, ::testing::Values(Situations[3], Situations[4]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondrel
