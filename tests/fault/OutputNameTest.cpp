// What is at the output's name when the new content takes it: a file that
// came meanwhile is judged as one that was there from the start, and once
// the content is under its name the run is done.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fault/FaultSupport.h"
#include "support/RunProgram.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const std::string Ansi = test::SampleAnsi;
const std::string Utf8 = test::SampleUtf8;

// The report's second line: the status the window would show.
std::string Status(const test::RunResult& run) {
    const auto first = run.err.find('\n');
    return first == std::string::npos ? ""
                                      : run.err.substr(first + 1, run.err.find('\n', first + 1) - first - 1);
}

// Another user's 0444 file takes the output's name while the output is written:
// root may not replace a file that nobody may write, then as at the start.
TEST(OutputName, AFileThatCameMeanwhileIsRefusedAsAtTheStart) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the planted file to another user";
    for (const char* refused : {"", "tmpfile"}) {
        TempFolder folder;
        const fs::path input = folder / "Film.srt", output = folder / "Film.de_DE.srt";
        WriteBytes(input, Ansi);
        std::vector<std::string> settings = {"ONDREL_PLANT=" + output.string()};
        if (*refused) settings.push_back(std::string("ONDREL_REFUSE=") + refused);
        const test::RunResult run = test::RunProgram(
            test::PreloadableProgram, {"--report", input.string() + " /lang=de_DE"}, test::Shimmed(settings));
        EXPECT_EQ(Status(run), "Error: Couldn't write output file Film.de_DE.srt.") << refused << "\n"
                                                                                    << run.err;
        EXPECT_EQ(ReadBytes(output), "planted") << refused;
        struct stat info {};
        ASSERT_EQ(::stat(output.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 41001u);
        EXPECT_EQ(info.st_mode & 07777, 0444u);
        EXPECT_EQ(test::TemporaryFiles(folder.path()), std::vector<std::string>{});
    }
}

// A close that fails after the new output took its name: the output is
// complete and in place, and the run says so.
TEST(OutputName, AFailingCloseAfterTheLinkIsDone) {
    TempFolder folder;
    const fs::path input = folder / "Film.srt", output = folder / "Film.de_DE.srt";
    WriteBytes(input, Ansi);
    const test::RunResult run = test::RunProgram(
        test::PreloadableProgram, {"--report", input.string() + " /lang=de_DE"}, test::Refusing("close"));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(Status(run), "Done: File Film.de_DE.srt is now ready for upload.") << run.err;
    EXPECT_EQ(ReadBytes(output), Utf8);
    EXPECT_EQ(test::TemporaryFiles(folder.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace ondrel
