/*
 * Stands in for the real display in tests: setters store the value and append an entry to one
 * shared log, so both the final state and the order of calls can be checked. The getters InfoText
 * and LangCode leave no entry.
 */
#pragma once

#include <string>
#include <vector>

#include "StatusDisplay.h"
#include "Utf8Text.h"

namespace ondrel::test {

// Holds the display's values and logs every call, so that tests can check
// what the user would have seen at each repaint.
class RecordingDisplay final : public StatusDisplay {
public:
    void SetStatusText(const std::u16string& text) override {
        status = text;
        log.push_back("status:" + TextToUtf8(text));
    }
    void ShowSymbol(StatusSymbol shown) override {
        symbol = shown;
        // Logged as the enum's number, which ties expected logs to the order of StatusSymbol.
        log.push_back("symbol:" + std::to_string(static_cast<int>(shown)));
    }
    std::u16string InfoText() const override { return info; }
    void SetInfoText(const std::u16string& text) override {
        info = text;
        log.push_back("info:" + TextToUtf8(text));
    }
    std::u16string LangCode() const override { return langCode; }
    void Repaint() override { log.push_back("repaint"); }
    void StopRevertTimer() override {
        timerRunning = false;
        log.push_back("stop-timer");
    }
    void StartRevertTimer() override {
        timerRunning = true;
        log.push_back("start-timer");
    }

    std::u16string status;
    std::u16string info = u"(No file loaded)";
    // Tests that set no code therefore get a renamed output such as Film.de_DE.srt.
    std::u16string langCode = u"de_DE";
    StatusSymbol symbol = StatusSymbol::Idle;
    bool timerRunning = false;
    std::vector<std::string> log;
};

}  // namespace ondrel::test
