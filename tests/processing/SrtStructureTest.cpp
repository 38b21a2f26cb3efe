/*
 * Feeds short subtitle texts to CheckSrtStructure and compares its warnings, flattened by Shown to
 * "line: text", with the expected list. Each table row isolates one flaw or one harmless variation
 * and yields at most one warning, well under the limit of ten. A separate test goes past the limit
 * to check which warnings are kept and how the others are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SrtStructure.h"
#include "support/CaseRows.h"

namespace ondrel {
namespace {

struct StructureRow {
    const char* name;
    std::string text;
    std::vector<std::string> warnings;  // "line: text"
};

void PrintTo(const StructureRow& row, std::ostream* os) {
    *os << row.name;
}

// Leaves out notShown, so the tests have to check that count separately.
std::vector<std::string> Shown(const StructureCheck& check) {
    std::vector<std::string> shown;
    for (const StructureWarning& warning : check.warnings)
        shown.push_back(std::to_string(warning.line) + ": " + warning.text);
    return shown;
}

const std::string Cue1 = "1\n00:00:01,000 --> 00:00:02,000\nHello\n";
const std::string Cue2 = "2\n00:00:03,000 --> 00:00:04,500\nWorld\n";
// The part shared by the warnings about a malformed time line; a reason in brackets follows when
// the checker can name one, and several reasons are joined by commas.
const std::string Form = " not in HH:MM:SS,mmm --> HH:MM:SS,mmm form";

class StructureCases : public ::testing::TestWithParam<StructureRow> {};

// Warnings quote the offending line with control characters shown as "?" and cut after 60
// characters: the valid time line takes 29, so 31 of the 80 added letters remain before the dots.
TEST_P(StructureCases, WarnOnWhatAnUploadTripsOn) {
    const StructureCheck check = CheckSrtStructure(GetParam().text, 10);
    EXPECT_EQ(Shown(check), GetParam().warnings);
    // Shows that the list compared above is complete and was not cut at the limit.
    EXPECT_EQ(check.notShown, 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, StructureCases,
    ::testing::Values(
        StructureRow{"clean with LF", Cue1 + "\n" + Cue2, {}},
        StructureRow{"clean with CR LF",
                     "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n"
                     "2\r\n00:00:03,000 --> 00:00:04,500\r\nWorld\r\n", {}},
        StructureRow{"final block without a blank line or line end",
                     Cue1 + "\n2\n00:00:03,000 --> 00:00:04,500\nWorld", {}},
        StructureRow{"blank lines around, a separator of spaces, two text lines",
                     "\n\n" + Cue1 + "  \n\n" + "2\n00:00:03,000 --> 00:00:04,500\nTwo\nlines\n\n\n", {}},
        StructureRow{"position after the end time", "1\n00:00:01,000 --> 00:00:02,000 X1:40 X2:600\nHi\n", {}},
        StructureRow{"a cue of no length", "1\n00:00:01,000 --> 00:00:01,000\nHi\n", {}},
        StructureRow{"numbers with a gap", Cue1 + "\n3\n00:00:03,000 --> 00:00:04,000\nThree\n", {}},
        StructureRow{"block without a number line",
                     Cue1 + "\n00:00:03,000 --> 00:00:04,000\nWorld\n", {"5: block without a number line"}},
        StructureRow{"block without a time line",
                     Cue1 + "\n2\nWorld\n\n" + "3\n00:00:05,000 --> 00:00:06,000\nAgain\n",
                     {"5: block without a time line"}},
        StructureRow{"a dot for the comma", "1\n00:00:01.000 --> 00:00:02,000\nHi\n",
                     {"2: time line \"00:00:01.000 --> 00:00:02,000\"" + Form + " (a dot for the comma)"}},
        StructureRow{"one-digit fields", "1\n0:0:1,000 --> 00:00:02,000\nHi\n",
                     {"2: time line \"0:0:1,000 --> 00:00:02,000\"" + Form + " (a one-digit field)"}},
        StructureRow{"milliseconds of two digits", "1\n00:00:01,00 --> 00:00:02,000\nHi\n",
                     {"2: time line \"00:00:01,00 --> 00:00:02,000\"" + Form + " (a field of the wrong width)"}},
        StructureRow{"no space around the arrow", "1\n00:00:01,000-->00:00:02,000\nHi\n",
                     {"2: time line \"00:00:01,000-->00:00:02,000\"" + Form + " (a missing space around the arrow)"}},
        StructureRow{"no space after the arrow, and a dot", "1\n00:00:01,000 -->00:00:02.000\nHi\n",
                     {"2: time line \"00:00:01,000 -->00:00:02.000\"" + Form +
                      " (a dot for the comma, a missing space around the arrow)"}},
        StructureRow{"seconds beyond 59", "1\n00:00:61,000 --> 00:01:02,000\nHi\n",
                     {"2: time line \"00:00:61,000 --> 00:01:02,000\"" + Form + " (minutes or seconds beyond 59)"}},
        StructureRow{"times without milliseconds", "1\n00:00:01 --> 00:00:02\nHi\n",
                     {"2: time line \"00:00:01 --> 00:00:02\"" + Form}},
        StructureRow{"an end before its start", "1\n00:00:05,000 --> 00:00:04,999\nHi\n",
                     {"2: cue ends before it starts: \"00:00:05,000 --> 00:00:04,999\""}},
        StructureRow{"numbers out of order",
                     Cue1 + "\n3\n00:00:03,000 --> 00:00:04,000\nC\n\n2\n00:00:05,000 --> 00:00:06,000\nB\n",
                     {"9: number 2 after 3: numbers out of order"}},
        StructureRow{"a number repeated", Cue1 + "\n" + Cue1, {"5: number 1 after 1: numbers out of order"}},
        StructureRow{"text between blocks", Cue1 + "\nstray words\n\n" + Cue2,
                     {"5: text that is not a block (no number line, no time line)"}},
        StructureRow{"text after the last block", Cue1 + "\n" + Cue2 + "\nThe End\n",
                     {"9: text after the last block that is not a block"}},
        StructureRow{"control characters shown as such", "1\n\x1B[2J00:00:01,000 --> 00:00:02,000\nHi\n",
                     {"2: time line \"?[2J00:00:01,000 --> 00:00:02,000\"" + Form}},
        StructureRow{"a long line cut", "1\n00:00:01,000 --> 00:00:02,000" + std::string(80, 'x') + "\nHi\n",
                     {"2: time line \"00:00:01,000 --> 00:00:02,000" + std::string(31, 'x') + "...\"" + Form}},
        StructureRow{"not SRT at all", "Dear diary,\ntoday 1 --> 2.\n\nMore text\n",
                     {"0: no subtitle blocks found (not an SRT file)"}},
        StructureRow{"numbers without times", "1\nHello\n\n2\nWorld\n",
                     {"0: no subtitle blocks found (not an SRT file)"}},
        StructureRow{"empty text", "", {"0: no subtitle blocks found (not an SRT file)"}}),
    test::RowName);
// clang-format on

// However broken the text, only the first warnings are kept; the rest are
// counted.
TEST(StructureLimit, KeepsTheFirstAndCountsTheRest) {
    std::string text;
    for (int i = 0; i < 15; ++i) text += "00:00:01,000 --> 00:00:02,000\nHi\n\n";
    const StructureCheck check = CheckSrtStructure(text, 10);
    // An assertion that ends the test, because front() and back() below are undefined on an empty
    // vector.
    ASSERT_EQ(check.warnings.size(), 10u);
    EXPECT_EQ(check.warnings.front().line, 1u);
    EXPECT_EQ(check.warnings.back().line, 28u);
    EXPECT_EQ(check.notShown, 5u);

    // The limit also has to hold for text after the last block. Each "stray" stands between blank
    // lines and earns its own warning, so twelve give ten kept and two counted.
    std::string stray = Cue1;
    for (int i = 0; i < 12; ++i) stray += "\nstray\n";
    const StructureCheck trailing = CheckSrtStructure(stray, 10);
    EXPECT_EQ(trailing.warnings.size(), 10u);
    EXPECT_EQ(trailing.notShown, 2u);

    // With a limit of zero nothing is kept, yet the count still tells the caller that the text has
    // a problem.
    const StructureCheck none = CheckSrtStructure("not a subtitle", 0);
    EXPECT_TRUE(none.warnings.empty());
    EXPECT_EQ(none.notShown, 1u);
}

}  // namespace
}  // namespace ondrel
