// The output write fails at chosen points (a file-size limit in the child):
// the earlier files stay byte for byte, and no temporary file remains. At
// exactly the output's size the write succeeds and the output is complete.
#include <gtest/gtest.h>

#include <map>

#include "fault/FaultSupport.h"
#include "support/RunProgram.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::Contents;
using test::ContentsOf;
using test::TempFolder;
using test::WriteBytes;

const std::string AnsiBlock = test::SampleAnsi;
const std::string Utf8Block = test::SampleUtf8;
constexpr int Blocks = 8000;  // a few hundred KB: one write of the output

std::string Repeated(const std::string& block) {
    std::string text;
    for (int i = 0; i < Blocks; ++i) text += block;
    return text;
}

const std::string Ansi = Repeated(AnsiBlock);
const std::string Utf8 = Repeated(Utf8Block);

// The folder with each file's bytes named, so that a failure prints short.
Contents Described(const Contents& contents) {
    Contents described;
    for (const auto& [name, bytes] : contents) {
        if (bytes == Ansi)
            described.emplace_back(name, "<the input>");
        else if (bytes == Utf8)
            described.emplace_back(name, "<the complete output>");
        else if (bytes.size() > 64)
            described.emplace_back(name, "<" + std::to_string(bytes.size()) + " other bytes>");
        else
            described.emplace_back(name, bytes);
    }
    return described;
}

enum class Limit { Zero, Half, OneShort, Exact };

struct WriteFailureRow {
    const char* name;
    const char* lang;  // "overw" replaces the input, "en_US" writes beside it
    Limit limit;
    bool olderOutput;  // Film.en_US.srt exists before the run
};

void PrintTo(const WriteFailureRow& row, std::ostream* os) {
    *os << row.name;
}

class WriteFailure : public ::testing::TestWithParam<WriteFailureRow> {};

TEST_P(WriteFailure, LeavesEarlierFilesOrACompleteOutput) {
    const WriteFailureRow& row = GetParam();
    TempFolder folder;
    WriteBytes(folder / "Film.srt", Ansi);
    if (row.olderOutput) WriteBytes(folder / "Film.en_US.srt", "older output");

    long long limit = 0;
    switch (row.limit) {
        case Limit::Zero:
            limit = 0;
            break;
        case Limit::Half:
            limit = static_cast<long long>(Utf8.size() / 2);
            break;
        case Limit::OneShort:
            limit = static_cast<long long>(Utf8.size()) - 1;
            break;
        case Limit::Exact:
            limit = static_cast<long long>(Utf8.size());
            break;
    }
    test::RunOptions options;
    options.fileSizeLimit = limit;
    const test::RunResult result =
        test::RunProgram(test::Program, {(folder / "Film.srt").string() + " /lang=" + row.lang}, options);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;

    const bool replaces = std::string(row.lang) == "overw";
    const bool fits = row.limit == Limit::Exact;
    std::map<std::string, std::string> expected = {{"Film.srt", "<the input>"}};
    if (row.olderOutput) expected["Film.en_US.srt"] = "older output";
    if (fits) expected[replaces ? "Film.srt" : "Film.en_US.srt"] = "<the complete output>";
    // Compared whole: a left temporary file would show up here too.
    EXPECT_EQ(Described(ContentsOf(folder.path())), Contents(expected.begin(), expected.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, WriteFailure,
    ::testing::Values(WriteFailureRow{"InPlaceNothingFits", "overw", Limit::Zero, false},
                      WriteFailureRow{"InPlaceHalfFits", "overw", Limit::Half, false},
                      WriteFailureRow{"InPlaceLastByteMissing", "overw", Limit::OneShort, false},
                      WriteFailureRow{"InPlaceExactlyFits", "overw", Limit::Exact, false},
                      WriteFailureRow{"NewNameNothingFits", "en_US", Limit::Zero, false},
                      WriteFailureRow{"NewNameHalfFits", "en_US", Limit::Half, false},
                      WriteFailureRow{"NewNameLastByteMissing", "en_US", Limit::OneShort, false},
                      WriteFailureRow{"NewNameExactlyFits", "en_US", Limit::Exact, false},
                      WriteFailureRow{"OlderOutputHalfFits", "en_US", Limit::Half, true},
                      WriteFailureRow{"OlderOutputExactlyFits", "en_US", Limit::Exact, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondrel
