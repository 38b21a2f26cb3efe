// The input changes between the test that it exists and the read: it is
// removed, or a folder or something else takes its name. Nothing may be
// read from what is not the file, nothing written, nothing left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <random>
#include <thread>

#include "Globals.h"
#include "ProcessFile.h"
#include "Utf8Text.h"
#include "WholeText.h"
#include "fault/FaultSupport.h"
#include "modAPI.h"
#include "modUnicode.h"
#include "support/RecordingDisplay.h"
#include "support/RunProgram.h"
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

// In the order the command line takes: the existence test, then the
// processing; the swap comes between them.
struct SwapRow {
    const char* name;
    // Called with the path while the file is still there; whatever it leaves under that name is
    // what ProcessFile meets.
    std::function<void(const fs::path&)> swap;
};

void PrintTo(const SwapRow& row, std::ostream* os) {
    *os << row.name;
}

class SwappedBeforeRead : public ::testing::TestWithParam<SwapRow> {};

TEST_P(SwappedBeforeRead, ReportsReadFailureAndWritesNothing) {
    CommandLineMode = true;  // no pauses
    TempFolder folder;
    const fs::path file = folder / "Film.srt";
    WriteBytes(file, Ansi);
    ASSERT_TRUE(FileExists(file.string()));

    GetParam().swap(file);
    // Taken after the swap, so the replacement itself belongs to the expected state and only
    // changes made by ProcessFile show up.
    const Contents before = ContentsOf(folder.path());
    test::RecordingDisplay display;
    display.langCode = u"en_US";
    Outcome outcome;
    ProcessFile(display, outcome, file.string());

    EXPECT_EQ(TextToUtf8(display.status), "Couldn't read input file Film.srt.");
    EXPECT_EQ(TextToUtf8(display.info), "None. (Couldn't read input file.)");
    EXPECT_TRUE(outcome.ReadFailed);
    EXPECT_EQ(ContentsOf(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwappedBeforeRead,
                         ::testing::Values(SwapRow{"Removed", [](const fs::path& f) { fs::remove(f); }},
                                           SwapRow{"ReplacedByFolder",
                                                   [](const fs::path& f) {
                                                       fs::remove(f);
                                                       fs::create_directory(f);
                                                       // Content inside the folder lets the comparison also
                                                       // notice a change below it.
                                                       WriteBytes(f / "inside.srt", Ansi);
                                                   }},
                                           SwapRow{"ReplacedByFifo",
                                                   [](const fs::path& f) {
                                                       fs::remove(f);
                                                       // Opening a FIFO to read blocks until a writer
                                                       // comes, unless it is opened non-blocking. A reader
                                                       // that opened it plainly would hang here, as nobody
                                                       // writes. A failed assertion leaves only this
                                                       // lambda, not the test.
                                                       ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
                                                   }},
                                           SwapRow{"ReplacedByLinkToDevZero",
                                                   [](const fs::path& f) {
                                                       fs::remove(f);
                                                       // Reading /dev/zero never reaches an end, so a
                                                       // reader that went on until end of file would not
                                                       // return.
                                                       fs::create_symlink("/dev/zero", f);
                                                   }},
                                           SwapRow{"ReplacedByDanglingLink",
                                                   [](const fs::path& f) {
                                                       fs::remove(f);
                                                       // The name itself still exists as a link, but
                                                       // following it finds nothing.
                                                       fs::create_symlink(f.parent_path() / "gone.srt", f);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file shrinks between its length and its read (another program
// truncates it): what is converted is what was read, the same as a run on a
// file that was that short from the start.
struct ShrinkRow {
    const char* name;
    std::string bytes;
    // Length in bytes that the file is cut to, counted with the byte order mark where there is
    // one.
    std::size_t cut;
};

void PrintTo(const ShrinkRow& row, std::ostream* os) {
    *os << row.name;
}

// Adds whole pieces only, so the result can be longer than size by up to one piece less a byte.
// The piece must not be empty, or the loop would not end.
std::string Repeated(const std::string& piece, std::size_t size) {
    std::string out;
    while (out.size() < size) out += piece;
    return out;
}

class ShrunkBeforeRead : public ::testing::TestWithParam<ShrinkRow> {};

TEST_P(ShrunkBeforeRead, ConvertsWhatWasRead) {
    TempFolder folder, reference;
    const ShrinkRow& row = GetParam();
    WriteBytes(folder / "Film.srt", row.bytes);
    // The same leading bytes as an ordinary short file. The program's own output for it is the
    // expected value, so the test compares two runs and does not judge the conversion itself.
    WriteBytes(reference / "Film.srt", row.bytes.substr(0, row.cut));
    const test::RunResult shrunk =
        test::RunProgram(test::PreloadableProgram, {(folder / "Film.srt").string() + " /lang=en_US"},
                         test::Shimmed({"ONDREL_SHRINK_TO=" + std::to_string(row.cut)}));
    ASSERT_EQ(shrunk.exitStatus, 0) << shrunk.err;
    // Without the cut the outputs would differ for a reason that has nothing to do with the
    // program; this check names the cause first.
    ASSERT_EQ(fs::file_size(folder / "Film.srt"), row.cut) << "the file was not cut while it was read";
    ASSERT_EQ(
        test::RunProgram(test::Program, {(reference / "Film.srt").string() + " /lang=en_US"}).exitStatus, 0);
    EXPECT_EQ(test::ReadBytes(folder / "Film.en_US.srt"), test::ReadBytes(reference / "Film.en_US.srt"));
}

// Needs Utf8Text to be initialised already, which holds because constants in one source file are
// initialised in the order they are defined.
const std::u16string LongText = Utf8ToText(Repeated(Utf8Text, 300000));

// The UTF-16 cuts are even: 2 bytes of mark and 200000 of text, so 100000 whole code units remain
// and none is split.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ShrunkBeforeRead,
    ::testing::Values(ShrinkRow{"Utf8", Repeated(Utf8Text, 300000), 200001},
                      ShrinkRow{"Windows1252", Repeated(Ansi, 300000), 200001},
                      ShrinkRow{"Utf16LE", "\xFF\xFE" + TextToBytes(LongText, Utf16LE), 200002},
                      ShrinkRow{"Utf16BE", "\xFE\xFF" + TextToBytes(LongText, Utf16BE), 200002}),
    [](const auto& info) { return std::string(info.param.name); });

// End to end, without any hook in the program: while it runs, another
// thread keeps moving the file away and swapping it with a folder
// (renameat2 RENAME_EXCHANGE), so that every step of the program may find
// something else under the name.
class RacingSwap : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        fs::create_directory(media);
        fs::create_directory(stash);
        fs::create_directory(stash / "Film.srt");
        WriteBytes(stash / "Film.srt" / "inside.txt", "folder content");
        WriteBytes(media / "Film.srt", Ansi);
    }

    // One step of the cycle: file, folder, file, gone, file, ...
    bool Step() {
        // States 0 and 1 exchange the file with the folder and back; 2 and 3 move the file away
        // and back. The state advances only after a successful rename, so it keeps matching what
        // is on disk.
        const fs::path name = media / "Film.srt";
        int result = 0;
        switch (state_) {
            case 0:
            case 1:
                result = ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, (stash / "Film.srt").c_str(),
                                     RENAME_EXCHANGE);
                break;
            case 2:
                result = ::rename(name.c_str(), (stash / "away.srt").c_str());
                break;
            case 3:
                result = ::rename((stash / "away.srt").c_str(), name.c_str());
                break;
        }
        if (result != 0) return false;
        state_ = (state_ + 1) % 4;
        return true;
    }

    // Runs the rest of the cycle until the file is back under its name: from state 1 that is three
    // steps, from state 2 two. A failed step returns at once, so the loop cannot spin.
    void Restore() {
        while (state_ != 0) ASSERT_TRUE(Step());
    }

    // Both folders lie under one root because rename and exchange do not work across file systems.
    // The root is declared first, as the two paths are initialised from it.
    TempFolder root;
    fs::path media = root / "media";
    fs::path stash = root / "stash";
    // A plain int without a lock: the swapper changes it while it runs, the test's own thread only
    // before the start and after the join.
    int state_ = 0;
};

TEST_P(RacingSwap, FileStaysOldOrBecomesCompleteAndNothingRemains) {
    const std::string lang = GetParam();
    const bool inPlace = lang == "overw";
    // The first step is an exchange, so it doubles as the probe for RENAME_EXCHANGE; Restore then
    // finishes that cycle.
    if (!Step()) GTEST_SKIP() << "this file system cannot exchange names";
    Restore();

    constexpr int Runs = 40;
    int converted = 0;
    // Kept outside the loop so that each run continues the random sequence and meets the swaps at
    // other moments.
    std::mt19937 generator(std::random_device{}());
    for (int i = 0; i < Runs && !HasFailure(); ++i) {
        std::atomic<bool> running = true;
        std::thread swapper([&] {
            std::uniform_int_distribution<int> pause(0, 300);
            while (running) {
                // A failure is recorded but does not stop this thread; the loop over the runs ends
                // at its next HasFailure check.
                if (!Step()) ADD_FAILURE() << "a swap failed";
                std::this_thread::sleep_for(std::chrono::microseconds(pause(generator)));
            }
        });
        test::RunOptions options;
        const test::RunResult result =
            test::RunProgram(test::Program, {(media / "Film.srt").string() + " /lang=" + lang}, options);
        // The order matters: stop, join, then restore. Before the join, Restore would compete with
        // the thread for state_; without Restore, the checks might find the folder or nothing
        // under the name.
        running = false;
        swapper.join();
        Restore();

        ASSERT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // After Restore the stash holds just the folder, so an output or temporary file that
        // followed a swap into it would show here.
        EXPECT_EQ(ContentsOf(stash), (Contents{{"Film.srt/", ""}}));
        EXPECT_EQ(ContentsOf(stash / "Film.srt"), (Contents{{"inside.txt", "folder content"}}));
        const Contents now = ContentsOf(media);
        const Contents untouched = {{"Film.srt", Ansi}};
        // A run may miss the file and change nothing, or convert it completely. Partial content,
        // an extra file or a leftover temporary matches neither.
        if (inPlace) {
            const bool wasConverted = now == Contents{{"Film.srt", Utf8Text}};
            EXPECT_TRUE(wasConverted || now == untouched) << "run " << i;
            if (wasConverted) {
                ++converted;
                // Puts the old bytes back; otherwise the next run would start from converted text
                // and could no longer be told apart.
                WriteBytes(media / "Film.srt", Ansi);
            }
        } else {
            const bool wasConverted = now == Contents{{"Film.en_US.srt", Utf8Text}, {"Film.srt", Ansi}};
            EXPECT_TRUE(wasConverted || now == untouched) << "run " << i;
            if (wasConverted) {
                ++converted;
                // The next run must start without an output, or an old one would count as its own.
                fs::remove(media / "Film.en_US.srt");
            }
        }
    }
    // The count is only printed: it depends on timing, and a test in which no run converted
    // anything still passes.
    std::cout << Runs << " runs racing the swaps: " << converted << " converted, " << Runs - converted
              << " found no file to read or write\n";
}

INSTANTIATE_TEST_SUITE_P(Modes, RacingSwap, ::testing::Values("overw", "en_US"), [](const auto& info) {
    return std::string(info.param) == "overw" ? "InPlace" : "NewName";
});

}  // namespace
}  // namespace ondrel
