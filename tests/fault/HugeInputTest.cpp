// Inputs of 2 GiB and more (sparse, so they cost no disk) are refused as a
// read failure before any of their content is read: the program stays
// small and quick, and writes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "Globals.h"
#include "ProcessFile.h"
#include "Utf8Text.h"
#include "fault/FaultSupport.h"
#include "support/RecordingDisplay.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

constexpr long ExtraResidentKiB = 200 * 1024;  // far below 2 GiB read whole
// A real subtitle at the start: a reader that cut the length to 32 bits
// would find something to convert.
const std::string Head = test::SampleAnsi;

void MakeSparse(const fs::path& path, long long size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, Head.data(), Head.size()), static_cast<ssize_t>(Head.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0) << "no sparse file of " << size << " bytes here";
    ::close(fd);
}

long PeakResidentKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HugeInput : public ::testing::TestWithParam<long long> {};

TEST_P(HugeInput, ProgramRefusesItQuicklyAndWritesNothing) {
    TempFolder folder;
    MakeSparse(folder / "x.srt", GetParam());

    const long baseline = test::ResidentBaselineKiB();
    for (const char* lang : {"en_US", "overw"}) {
        const test::RunResult run =
            test::RunProgram(test::Program, {(folder / "x.srt").string() + " /lang=" + lang});
        ASSERT_FALSE(run.timedOut) << "the program kept reading";
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_LT(run.maxResidentKiB, baseline + ExtraResidentKiB) << lang;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path()))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"x.srt"}) << lang;
        EXPECT_EQ(fs::file_size(folder / "x.srt"), static_cast<std::uintmax_t>(GetParam())) << lang;
        RecordProperty(std::string("seconds_") + lang, std::to_string(run.seconds));
    }
}

TEST_P(HugeInput, CoreReportsAReadFailure) {
    CommandLineMode = true;
    TempFolder folder;
    MakeSparse(folder / "x.srt", GetParam());
    test::RecordingDisplay display;
    Outcome outcome;
    const long before = PeakResidentKiB();
    ProcessFile(display, outcome, (folder / "x.srt").string());
    EXPECT_LT(PeakResidentKiB() - before, ExtraResidentKiB);
    EXPECT_EQ(TextToUtf8(display.status), "Couldn't read input file x.srt.");
    EXPECT_TRUE(outcome.ReadFailed);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HugeInput,
                         ::testing::Values(2LL << 30,         // the first size refused
                                           (4LL << 30) + 64,  // 64 bytes if cut to 32 bits
                                           1LL << 40),        // 1 TiB
                         [](const auto& info) {
                             return std::to_string(info.param >> 30) + "GiB" +
                                    (info.param % (1LL << 30) ? "AndABit" : "");
                         });

}  // namespace
}  // namespace ondrel
