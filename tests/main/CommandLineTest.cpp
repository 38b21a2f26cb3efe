/*
 * Checks how the program's arguments become a request: ArgumentText joins the argument array into
 * one string, and ParseCommandLine splits such a string into a path and an optional language code.
 * The table hands its strings straight to the parser, so quoting and spacing are tested apart from
 * the joining. Further tests hold the usage text to a terminal's width and TrimSpaces to the space
 * character.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CommandLine.h"
#include "Usage.h"
#include "Utf8Text.h"
#include "Version.h"
#include "support/CaseRows.h"

namespace ondrel {
namespace {

struct ParseRow {
    const char* argumentText;
    const char* path;
    // nullopt means that no "/lang=" was found; an empty string means that it was there with
    // nothing after it.
    std::optional<std::u16string> langCode;
};

// The brackets make leading and trailing spaces visible in a failure message.
void PrintTo(const ParseRow& row, std::ostream* os) {
    *os << '[' << row.argumentText << ']';
}

class ParseTable : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseTable, SplitsPathAndCode) {
    const CommandLineRequest request = ParseCommandLine(GetParam().argumentText);
    EXPECT_EQ(request.path, GetParam().path);
    EXPECT_EQ(request.langCode, GetParam().langCode);
}

using std::nullopt;

// The code is at most five characters after the first "/lang=", counted once the UTF-8 is decoded:
// "a /lang=b" gives "a /la", and "overwrite" is cut to "overw", which becomes "(None)" in capitals
// too. Quotes come off as a pair around the whole path, so inner ones stay; a lone quote leaves an
// empty path.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseTable,
    ::testing::Values(
        ParseRow{"Film.srt", "Film.srt", nullopt}, ParseRow{"  Film.srt  ", "Film.srt", nullopt},
        ParseRow{"\tFilm.srt", "\tFilm.srt", nullopt}, ParseRow{"Film.srt /lang=en_US", "Film.srt", u"en_US"},
        ParseRow{"Film.srt /LANG=en_US", "Film.srt", u"en_US"},
        ParseRow{"Film.srt /LaNg=EN_us", "Film.srt", u"EN_us"},
        ParseRow{"Film.srt/lang=en_US", "Film.srt", u"en_US"},
        ParseRow{"Film.srt /lang=overwrite", "Film.srt", u"(None)"},
        ParseRow{"Film.srt /lang=OVERW", "Film.srt", u"(None)"},
        ParseRow{"Film.srt /lang=de", "Film.srt", u"de"}, ParseRow{"Film.srt /lang=", "Film.srt", u""},
        ParseRow{"Film.srt /lang= en_US", "Film.srt", u" en_U"},
        ParseRow{"Film.srt /lang=en_USmore.srt", "Film.srt", u"en_US"},
        ParseRow{"/lang=en_US Film.srt", "", u"en_US"},
        ParseRow{"\"My Film.srt\" /lang=fr_FR", "My Film.srt", u"fr_FR"},
        ParseRow{"\"My Film.srt\"", "My Film.srt", nullopt}, ParseRow{"\"", "", nullopt},
        ParseRow{"\" /lang=de_DE", "", u"de_DE"}, ParseRow{"\"\"", "", nullopt},
        ParseRow{"\"Film.srt", "\"Film.srt", nullopt}, ParseRow{"Film.srt\"", "Film.srt\"", nullopt},
        ParseRow{"a\"b\".srt", "a\"b\".srt", nullopt}, ParseRow{"\"a\" \"b\"", "a\" \"b", nullopt},
        ParseRow{"one.srt two.srt", "one.srt two.srt", nullopt},
        ParseRow{"F.srt /lang=\xC3\xA4\xC3\xB6_\xC3\xBC\xC3\x9Fx", "F.srt", u"\u00E4\u00F6_\u00FC\u00DF"},
        ParseRow{"F.srt /lang=a /lang=b", "F.srt", u"a /la"}),
    [](const auto& info) { return test::TextRowName(info.param.argumentText); });

// Read in a terminal of 80 columns, ending with where to report bugs.
TEST(Usage, FitsATerminalAndSaysWhereToReportBugs) {
    std::istringstream lines(UsageText());
    std::string line, last;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 79u) << line;
        // A tab counts as one byte above but can fill up to eight columns.
        EXPECT_EQ(line.find('\t'), std::string::npos) << line;
        last = line;
    }
    EXPECT_EQ(last, std::string("Report bugs to: ") + BugAddress);
    EXPECT_NE(UsageText().find("--report FILE... [/lang=CODE]"), std::string::npos);
}

// The program name is skipped, and the empty last argument still gets its separator, hence the
// trailing space.
TEST(ArgumentText, JoinsWithSingleSpacesKeepingQuotes) {
    char a0[] = "ondrel", a1[] = "\"My", a2[] = "Film.srt\"", a3[] = "";
    char* argv[] = {a0, a1, a2, a3};
    EXPECT_EQ(ArgumentText(4, argv), "\"My Film.srt\" ");
    EXPECT_EQ(ArgumentText(1, argv), "");
}

TEST(TrimSpaces, RemovesSpacesOnly) {
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces(" \t x \n "), "\t x \n");
}

}  // namespace
}  // namespace ondrel
