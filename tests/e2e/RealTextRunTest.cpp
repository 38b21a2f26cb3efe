// Legacy subtitles of other languages through the built program, in an
// English session with the language code on the command line, and in the
// language's own session with the default code.
#include <gtest/gtest.h>

#include "Utf8Text.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"
#include "support/RunProgram.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::RealText;

const RealText& TextOf(std::string_view name) {
    for (const RealText& text : test::RealTexts())
        if (name == text.name) return text;
    throw std::runtime_error("no real text " + std::string(name));
}

struct RunRow {
    const char* name;
    const char* text;     // a row of the real texts
    bool englishSession;  // else the language's own, with the default code
};

void PrintTo(const RunRow& row, std::ostream* os) {
    *os << row.name;
}

class RealTextRun : public ::testing::TestWithParam<RunRow> {};

TEST_P(RealTextRun, WritesTheTextAsUtf8) {
    const RealText& text = TextOf(GetParam().text);
    const bool english = GetParam().englishSession;
    test::TempFolder folder;
    const std::u16string subtitle = test::SubtitleOf(text, false);
    test::WriteBytes(folder / "Film.srt", test::LegacyBytes(subtitle, text.codePage));

    test::RunOptions options;
    options.environment = test::ProgramEnvironment();
    for (std::string& variable : options.environment)
        if (variable.starts_with("LC_ALL="))
            variable = std::string("LC_ALL=") + (english ? "en_US.UTF-8" : text.locale);
    const std::string code = english ? text.langCode : "de_DE";
    const test::RunResult result =
        test::RunProgram(ONDREL_EXECUTABLE, {(folder / "Film.srt").string(), "/lang=" + code}, options);
    ASSERT_EQ(result.exitStatus, 0) << result.err;

    const std::string written = test::ReadBytes(folder / ("Film." + code + ".srt"));
    EXPECT_EQ(TextToUtf8(test::Nfc(Utf8ToText(written))), TextToUtf8(test::Nfc(subtitle)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, RealTextRun,
    ::testing::Values(
        RunRow{"Russian in an English session with ru_RU", "ru 1251", true},
        RunRow{"Russian in a Russian session with de_DE", "ru 1251", false},
        RunRow{"Greek in an English session with el_GR", "el 1253", true},
        RunRow{"Polish in an English session with pl_PL", "pl 1250", true},
        RunRow{"Japanese in an English session with ja_JP", "ja 932", true},
        RunRow{"Japanese in a Japanese session with de_DE", "ja 932", false},
        RunRow{"Vietnamese in an English session with vi_VN", "vi 1258", true},
        RunRow{"German in an English session with de_DE", "de 1252", true}),
    test::RowName);
// clang-format on

}  // namespace
}  // namespace ondrel
