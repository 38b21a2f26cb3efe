#pragma once

#include <span>
#include <string_view>

#include "unicode/CodePage.h"

namespace ondrel::test {

// Natural subtitle lines in one language, as they would stand in a legacy
// subtitle file of that language's Windows code page.
struct RealText {
    const char* name;                         // e.g. "ru 1251"
    const char* langCode;                     // five characters: "ru_RU", "zh_CN", "zh_TW", "pt_BR" style
    const char* locale;                       // a POSIX session locale of that language, e.g. "ru_RU.UTF-8"
    CodePage codePage;                        // 1251
    std::span<const std::string_view> lines;  // UTF-8
};

std::span<const RealText> RealTexts();

}  // namespace ondrel::test
