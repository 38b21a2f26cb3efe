// Real subtitle lines of many languages, each in its legacy Windows code
// page, read the way users meet them: in an English session with the file's
// own language code chosen, and in the language's own session with the
// default code or "(None)". Every one must come back as the text it was.
#include <gtest/gtest.h>

#include <tuple>

#include "LegacyCodePage.h"
#include "ProcessFile.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/LegacyText.h"
#include "support/RecordingDisplay.h"
#include "support/ShippedPath.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::RealText;

struct Scenario {
    const char* name;
    bool englishSession;  // else the language's own session
    enum Code { OwnCode, DefaultCode, NoCode } code;
};

constexpr Scenario Scenarios[] = {
    {"EnglishSessionOwnCode", true, Scenario::OwnCode},
    {"OwnSessionDefaultCode", false, Scenario::DefaultCode},
    {"OwnSessionNone", false, Scenario::NoCode},
};

using Case = std::tuple<RealText, Scenario, bool>;  // bool: one short cue

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const auto& [text, scenario, shortText] = info.param;
    return test::SanitizedName(text.name) + "_" + scenario.name + (shortText ? "_ShortCue" : "_Subtitle");
}

class RealTextTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const auto& [text, scenario, shortText] = GetParam();
        session.emplace(scenario.englishSession ? "en_US.UTF-8" : text.locale);
        langCode = scenario.code == Scenario::OwnCode       ? Utf8ToText(text.langCode)
                   : scenario.code == Scenario::DefaultCode ? std::u16string(u"de_DE")
                                                            : std::u16string(u"(None)");
        subtitle = test::SubtitleOf(text, shortText);
        bytes = test::LegacyBytes(subtitle, text.codePage);
        // The sentence must be one the page can hold, or the case proves nothing.
        ASSERT_EQ(test::Nfc(BytesToText(bytes, text.codePage)), test::Nfc(subtitle)) << "not in the page";
        test::WriteBytes(input, bytes);
    }

    std::optional<test::SessionLocale> session;
    std::u16string langCode;
    std::u16string subtitle;
    std::string bytes;
    test::TempFolder folder;
    fs::path input = folder / "Film.srt";
};

TEST_P(RealTextTest, ReadsAsTheTextItWas) {
    const auto read = test::ReadAsShipped(input, AutoDetect, langCode);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->markFound);
    EXPECT_NE(read->codePage, Utf8);
    EXPECT_EQ(TextToUtf8(test::Nfc(Utf8ToText(read->utf8))), TextToUtf8(test::Nfc(subtitle)));
}

TEST_P(RealTextTest, ConvertsToTheTextInUtf8) {
    test::RecordingDisplay display;
    display.langCode = langCode;
    Outcome outcome;
    ProcessFile(display, outcome, input.string());
    const fs::path output = langCode.size() == 5 ? folder / ("Film." + TextToUtf8(langCode) + ".srt") : input;
    EXPECT_EQ(test::Nfc(Utf8ToText(test::ReadBytes(output))), test::Nfc(subtitle));
    EXPECT_TRUE(outcome.ConvertedToUTF8);
    EXPECT_EQ(display.symbol, StatusSymbol::Success);
}

INSTANTIATE_TEST_SUITE_P(Languages, RealTextTest,
                         ::testing::Combine(::testing::ValuesIn(test::RealTexts().begin(),
                                                                test::RealTexts().end()),
                                            ::testing::ValuesIn(Scenarios), ::testing::Bool()),
                         CaseName);

// A user whose session matches the file keeps the right text whatever
// language code is chosen: every code of the other languages is tried.
class RealTextOwnSessionTest : public ::testing::TestWithParam<std::tuple<RealText, bool>> {};

TEST_P(RealTextOwnSessionTest, KeepsTheTextWithAnyCode) {
    const auto& [text, shortText] = GetParam();
    const std::u16string subtitle = test::SubtitleOf(text, shortText);
    const std::string bytes = test::LegacyBytes(subtitle, text.codePage);
    const test::SessionLocale session(text.locale);
    for (const RealText& other : test::RealTexts()) {
        const CodePage chosen = ChooseLegacyCodePage(bytes, Utf8ToText(other.langCode));
        EXPECT_EQ(test::Nfc(BytesToText(bytes, chosen)), test::Nfc(subtitle)) << "with " << other.langCode;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, RealTextOwnSessionTest,
                         ::testing::Combine(::testing::ValuesIn(test::RealTexts().begin(),
                                                                test::RealTexts().end()),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return test::SanitizedName(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_ShortCue" : "_Subtitle");
                         });

// UTF-8 subtitles whose first cues are plain ASCII, as English-speaking
// subtitlers' tools often open a film, are UTF-8 in any session.
class RealTextUtf8Test : public ::testing::TestWithParam<RealText> {};

TEST_P(RealTextUtf8Test, IsFoundAfterAnAsciiOpening) {
    const test::SessionLocale session("en_US.UTF-8");
    std::string opening;
    for (int cue = 100; opening.size() < 3000; ++cue)
        opening += std::to_string(cue) + "\r\n00:01:00,000 --> 00:01:02,000\r\nWhere are you going?\r\n\r\n";
    const std::u16string subtitle = Utf8ToText(opening) + test::SubtitleOf(GetParam(), false);
    test::TempFolder folder;
    test::WriteBytes(folder / "Film.srt", TextToUtf8(subtitle));

    const auto read = test::ReadAsShipped(folder / "Film.srt", AutoDetect, Utf8ToText(GetParam().langCode));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->codePage, Utf8);
    EXPECT_EQ(read->utf8, TextToUtf8(subtitle));
}

INSTANTIATE_TEST_SUITE_P(Languages, RealTextUtf8Test,
                         ::testing::ValuesIn(test::RealTexts().begin(), test::RealTexts().end()),
                         [](const auto& info) { return test::SanitizedName(info.param.name); });

// The first lines are meant to be single short cues.
TEST(RealTexts, FirstLineIsAShortCue) {
    for (const RealText& text : test::RealTexts()) {
        const std::size_t size = test::LegacyBytes(Utf8ToText(text.lines[0]), text.codePage).size();
        EXPECT_GE(size, 30u) << text.name;
        EXPECT_LE(size, 60u) << text.name;
    }
}

}  // namespace
}  // namespace ondrel
