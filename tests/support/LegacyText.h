#pragma once

#include <string>
#include <string_view>

#include "CodePage.h"
#include "support/RealTexts.h"

namespace ondrel::test {

// A text as a legacy file of the code page holds it. Vietnamese (1258)
// keeps its tone marks apart from the letters, as such files do.
std::string LegacyBytes(std::u16string_view text, CodePage codePage);

// Canonically equal texts compare equal after this.
std::u16string Nfc(std::u16string_view text);

// The lines as numbered cues of two lines each, CR LF; a short text is one
// cue of the first line alone.
std::u16string SubtitleOf(const RealText& text, bool shortText);

// The session's locale for as long as it lives: LC_ALL set, the rest as it
// was, and all three put back afterwards.
class SessionLocale {
public:
    explicit SessionLocale(const std::string& locale);
    ~SessionLocale();
    SessionLocale(const SessionLocale&) = delete;
    SessionLocale& operator=(const SessionLocale&) = delete;

private:
    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    Saved saved_[3];
};

}  // namespace ondrel::test
