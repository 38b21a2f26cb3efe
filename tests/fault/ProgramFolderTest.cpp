// Where a relative path is looked up when /proc cannot tell the program's
// folder: in that folder all the same, or nowhere.
#include <gtest/gtest.h>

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

class WithoutProcFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(app);
        fs::create_directory(media);
        fs::copy_file(test::PreloadableProgram, exe);
        WriteBytes(app / "Film.srt", Ansi);
        WriteBytes(media / "Film.srt", Ansi);
    }

    test::RunResult Run(const std::vector<std::string>& arguments, const std::string& refused) {
        test::RunOptions options = test::Refusing(refused);
        options.workingFolder = media.string();  // never where a relative path is looked up
        return test::RunProgram(exe.string(), arguments, options);
    }

    TempFolder root;
    fs::path app = root / "app", media = root / "media", exe = app / "ondrel";
};

// The kernel still keeps the path the program was started by.
TEST_F(WithoutProcFolder, IsFoundFromThePathTheProgramWasStartedBy) {
    const test::RunResult report = Run({"--report", "Film.srt"}, "proc");
    EXPECT_EQ(report.exitStatus, 0) << report.err;
    EXPECT_EQ(report.err.substr(0, report.err.find('\n')), "File: " + (app / "Film.srt").string());
    EXPECT_EQ(ReadBytes(app / "Film.de_DE.srt"), Utf8);
    fs::remove(app / "Film.de_DE.srt");

    const test::RunResult plain = Run({"Film.srt /lang=en_US"}, "proc");
    EXPECT_EQ(plain.exitStatus, 0) << plain.err;
    EXPECT_EQ(ReadBytes(app / "Film.en_US.srt"), Utf8);
    EXPECT_EQ(test::ContentsOf(media), (test::Contents{{"Film.srt", Ansi}}));
}

// Nothing tells the folder: a relative path names no file, neither in the
// folder the run started in nor at the root.
TEST_F(WithoutProcFolder, UnknownMeansNoSuchFile) {
    const test::RunResult report = Run({"--report", "Film.srt"}, "proc,execfn");
    EXPECT_EQ(report.exitStatus, 1);
    EXPECT_NE(report.err.find("\nError: No such file.\n"), std::string::npos) << report.err;
    EXPECT_EQ(report.err.find("File: /Film.srt"), std::string::npos) << report.err;

    const test::RunResult plain = Run({"Film.srt /lang=en_US"}, "proc,execfn");
    EXPECT_EQ(plain.exitStatus, 0) << plain.err;
    EXPECT_EQ(test::ContentsOf(media), (test::Contents{{"Film.srt", Ansi}}));
    EXPECT_EQ(ReadBytes(app / "Film.srt"), Ansi);
    EXPECT_FALSE(fs::exists(app / "Film.en_US.srt"));
    EXPECT_FALSE(fs::exists("/Film.de_DE.srt"));
    EXPECT_FALSE(fs::exists("/Film.en_US.srt"));

    // Nor is the window looked for at the root.
    const test::RunResult window = Run({"--window"}, "proc,execfn");
    EXPECT_EQ(window.exitStatus, 1);
    EXPECT_EQ(window.err, "ondrel: the program's folder cannot be found, nor the window beside it\n");
}

}  // namespace
}  // namespace ondrel
