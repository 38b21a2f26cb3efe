// Names whose bytes are no valid UTF-8: the program works on the bytes as
// they are, so its output lands beside the input under the same bytes and
// nothing is written under a name decoded and re-encoded on the way.
#include <gtest/gtest.h>

#include <map>

#include "fault/FaultSupport.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::Contents;
using test::ContentsOf;
using test::TempFolder;
using test::WriteBytes;

const std::string Ansi = test::SampleAnsi;
const std::string Utf8Text = test::SampleUtf8;

struct NameRow {
    const char* name;
    std::string folder;  // empty: the file lies in the test's folder
    std::string stem;    // the file is stem + ".srt"
};

void PrintTo(const NameRow& row, std::ostream* os) {
    *os << row.name;
}

class ByteName : public ::testing::TestWithParam<NameRow> {};

TEST_P(ByteName, OutputKeepsTheBytesOfTheName) {
    const NameRow& row = GetParam();
    TempFolder root;
    const fs::path folder = row.folder.empty() ? root.path() : root / row.folder;
    fs::create_directories(folder);
    const std::string input = row.stem + ".srt";

    for (const std::string lang : {"en_US", "overw"}) {
        WriteBytes(folder / input, Ansi);
        const test::RunResult run =
            test::RunProgram(test::Program, {(folder / input).string() + " /lang=" + lang});
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, 0) << run.err;

        const Contents expected = lang == "overw"
                                      ? Contents{{input, Utf8Text}}
                                      : Contents{{row.stem + ".en_US.srt", Utf8Text}, {input, Ansi}};
        EXPECT_EQ(ContentsOf(folder), expected) << lang;
        if (!row.folder.empty()) {
            EXPECT_EQ(ContentsOf(root.path()), (Contents{{row.folder + "/", ""}})) << lang;
        }
        fs::remove(folder / (row.stem + ".en_US.srt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ByteName,
                         ::testing::Values(NameRow{"Latin1Letter", "", "Fi\xE9lm"},
                                           NameRow{"LoneContinuationByte", "", "\x80lone"},
                                           NameRow{"OverlongSlash", "", "over\xC0\xAFlong"},
                                           NameRow{"CutSequenceBeforeExtension", "", "cut\xE2\x82"},
                                           NameRow{"EncodedSurrogate", "", "sur\xED\xA0\x80"},
                                           NameRow{"BytesNeverInUtf8", "", "\xFE\xFF"},
                                           NameRow{"FolderNameNotUtf8", "Vid\xE9os", "Film"},
                                           NameRow{"FolderWithOverlongSlash",
                                                   "a\xC0\xAF"
                                                   "b",
                                                   "Film"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondrel
