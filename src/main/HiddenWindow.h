#pragma once

#include <string>

#include "LanguageCode.h"
#include "StatusDisplay.h"

namespace ondrel {

// The window of a command-line run: never shown, it only holds what the
// conversion reports, as the real window's controls would.
class HiddenWindow final : public StatusDisplay {
public:
    void SetStatusText(const std::u16string& text) override { statusText = text; }
    void ShowSymbol(StatusSymbol shown) override { symbol = shown; }
    std::u16string InfoText() const override { return infoText; }
    void SetInfoText(const std::u16string& text) override { infoText = text; }
    std::u16string LangCode() const override { return langCode; }
    void Repaint() override {}
    // Nothing to revert: the run ends with the file.
    void StopRevertTimer() override {}
    void StartRevertTimer() override {}

    // The language box's rule applies to what the command line sets.
    void SetLangCode(std::u16string_view code) { langCode = ApplyLangCodeRule(code); }

    std::u16string statusText{IdleStatusText};
    StatusSymbol symbol = StatusSymbol::Idle;
    std::u16string infoText{IdleInfoText};
    std::u16string langCode{DefaultLangCode};
};

}  // namespace ondrel
