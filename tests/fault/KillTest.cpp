// The program is killed with SIGKILL at random moments while it converts a
// large file in place. Whenever it dies, the file holds the old content or
// the complete new one. Where the file system offers unnamed files nothing
// else remains but in the instant between naming the new file and the
// rename; elsewhere a hidden temporary file, named after the file, holding
// the start of the new content, may remain.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "fault/FaultSupport.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

constexpr std::size_t Units = 12 << 20;            // a 24 MB UTF-16 file
constexpr std::size_t WriterChunkUnits = 1 << 20;  // how the program streams UTF-8 out
constexpr int Kills = 30;

// Subtitle text in UTF-16, with a character outside the BMP across every
// boundary of the writer's chunks: a split pair would show in the output.
std::u16string LargeText() {
    const std::u16string block =
        u"1\r\n00:00:01,000 --> 00:00:02,000\r\n"
        u"Gr\u00FC\u00DFe, \u041F\u0440\u0438\u0432\u0435\u0442, \u4F60\u597D\r\n\r\n";
    std::u16string text;
    text.reserve(Units + 2);
    for (std::size_t j = 0; text.size() < Units;) {
        if ((text.size() + 1) % WriterChunkUnits == 0)
            text += u"\U0001F600";
        else
            text += block[j++ % block.size()];
    }
    return text;
}

std::string Utf16LeWithMark(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// Written here, not by the program: BMP characters and surrogate pairs.
std::string Utf8Of(const std::u16string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (cp < 0x80) {
            bytes.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | cp >> 6));
            bytes.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | cp >> 12));
            bytes.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | cp >> 18));
            bytes.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return bytes;
}

class KilledConversion : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::u16string text = LargeText();
        oldContent = new std::string(Utf16LeWithMark(text));
        newContent = new std::string(Utf8Of(text));
    }
    static void TearDownTestSuite() {
        delete oldContent;
        delete newContent;
    }

    std::string Arguments() const { return file.string() + " /lang=overw"; }

    // The file holds one of the two contents; anything else in the folder
    // is a temporary file with the start of the new content. Returns
    // whether the file was converted, and counts and removes what remained.
    bool CheckFolder(int& leftovers) {
        const std::string now = test::ReadBytes(file);
        EXPECT_TRUE(now == *oldContent || now == *newContent)
            << "the file holds neither content, " << now.size() << " bytes";
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name == "Film.srt") continue;
            EXPECT_TRUE(test::IsTemporaryFor(name, "Film.srt")) << "unexpected " << name;
            const std::string partial = test::ReadBytes(entry.path());
            EXPECT_EQ(newContent->compare(0, partial.size(), partial), 0)
                << name << " is no start of the output";
            fs::remove(entry.path());
            ++leftovers;
        }
        return now == *newContent;
    }

    static std::string* oldContent;
    static std::string* newContent;
    TempFolder folder;
    fs::path file = folder / "Film.srt";
};

std::string* KilledConversion::oldContent = nullptr;
std::string* KilledConversion::newContent = nullptr;

test::RunOptions LongRun() {
    test::RunOptions options;
    options.timeoutSeconds = 60;
    return options;
}

// How long a whole conversion takes here, for choosing the kill moments.
double WholeRunSeconds(const std::string& arguments) {
    const test::RunResult run = test::RunProgram(test::Program, {arguments}, LongRun());
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.seconds;
}

TEST_F(KilledConversion, ReaderSeesOldOrCompleteNewContent) {
    WriteBytes(file, *oldContent);
    int observed = 0;
    test::ProgramRun run(test::Program, {Arguments()}, LongRun());
    for (bool converted = false; !converted; ++observed) {
        const std::string now = test::ReadBytes(file);
        ASSERT_TRUE(now == *oldContent || now == *newContent) << "a reader saw " << now.size() << " bytes";
        converted = now == *newContent;
        ASSERT_LT(observed, 100000) << "the conversion never finished";
    }
    const test::RunResult& result = run.Wait();
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(test::TemporaryFiles(folder.path()), std::vector<std::string>{});
    std::cout << "a reader watched the file " << observed << " times during the conversion\n";
}

TEST_F(KilledConversion, FileIsAlwaysOldOrNew) {
    WriteBytes(file, *oldContent);
    const double duration = WholeRunSeconds(Arguments());
    ASSERT_TRUE(test::ReadBytes(file) == *newContent) << "a whole run left an incomplete or wrong output";
    ASSERT_EQ(test::TemporaryFiles(folder.path()), std::vector<std::string>{});

    std::random_device device;
    const char* given = std::getenv("ONDREL_FAULT_SEED");
    const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : device();
    std::mt19937 generator(seed);
    SCOPED_TRACE("ONDREL_FAULT_SEED=" + std::to_string(seed));
    // Every other kill comes at any moment up to a little past the usual
    // end; the others once the temporary file exists, so that many land
    // while the new content is being written.
    std::uniform_real_distribution<double> anyMoment(0.0, duration * 1.2);
    std::uniform_real_distribution<double> whileWriting(0.0, duration / 2);

    int keptOld = 0, converted = 0, leftovers = 0;
    WriteBytes(file, *oldContent);
    for (int i = 0; i < Kills && !HasFailure(); ++i) {
        test::ProgramRun run(test::Program, {Arguments()});
        double delay = anyMoment(generator);
        if (i % 2 == 1) {
            const double deadline = test::SecondsNow() + 10 * duration;
            while (!test::IsWritingInto(run, folder.path()) && test::SecondsNow() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            delay = whileWriting(generator);
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        run.Kill();
        ASSERT_FALSE(run.Wait().timedOut);
        if (CheckFolder(leftovers)) {
            ++converted;
            WriteBytes(file, *oldContent);
        } else {
            ++keptOld;
        }
    }
    std::cout << "whole run " << duration << " s; " << Kills << " kills: old content " << keptOld
              << ", new content " << converted << ", temporary file left " << leftovers << "\n";
    RecordProperty("kept_old", keptOld);
    RecordProperty("converted", converted);
    RecordProperty("temporary_left", leftovers);
}

}  // namespace
}  // namespace ondrel
