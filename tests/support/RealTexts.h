#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "CodePage.h"

namespace ondrel::test {

// Natural subtitle lines in one language, as they would stand in a legacy
// subtitle file of that language's Windows code page.
struct RealText {
    const char* name;      // "ru 1251"
    const char* langCode;  // the language code a user would choose, "ru_RU"
    const char* locale;    // a session locale of the language, "ru_RU.UTF-8"
    CodePage codePage;
    std::span<const std::string_view> lines;  // UTF-8; the first one a short cue
};

// A failing row is named by its text, not printed as bytes.
inline void PrintTo(const RealText& text, std::ostream* os) {
    *os << text.name;
}

std::span<const RealText> RealTexts();

}  // namespace ondrel::test
