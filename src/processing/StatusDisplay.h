#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace ondrel {

enum class StatusSymbol { Idle, Busy, Success, Error };

// What a display shows before the first file; the status text comes back
// when the revert timer runs out.
inline constexpr std::u16string_view IdleStatusText = u"Drag subtitle files here...";
inline constexpr std::u16string_view IdleInfoText = u"(No file loaded)";

// What processing a file needs of the window: the window implements it with
// widgets; the command line with a display that only holds the values.
class StatusDisplay {
public:
    virtual ~StatusDisplay() = default;

    virtual void SetStatusText(const std::u16string& text) = 0;
    // A status text that names a file: the display may shorten the name
    // where the sentence does not fit, never the sentence. Shows
    // before + name + after.
    virtual void SetStatusTextNaming(const std::u16string& before, const std::u16string& name,
                                     const std::u16string& after) {
        SetStatusText(before + name + after);
    }
    virtual void ShowSymbol(StatusSymbol symbol) = 0;
    virtual std::u16string InfoText() const = 0;
    virtual void SetInfoText(const std::u16string& text) = 0;
    virtual std::u16string LangCode() const = 0;
    // Paints the new texts and symbol now, before processing goes on.
    virtual void Repaint() = 0;
    virtual void StopRevertTimer() = 0;
    // Starts the full interval anew.
    virtual void StartRevertTimer() = 0;
    // The pause that lets the user see a file's progress. What the user may
    // do meanwhile is the display's to decide; this one just waits.
    virtual void Pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }
};

}  // namespace ondrel
