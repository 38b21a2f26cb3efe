#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondrel {

inline constexpr std::u16string_view DefaultLangCode = u"de_DE";
inline constexpr std::u16string_view NoLangCode = u"(None)";

// A language code is five code units ("de_DE"). The command line takes that
// many after "/lang=", the language box keeps no more, and only a code of
// exactly that length goes into the output's name.
inline constexpr std::size_t LangCodeLength = 5;

// Whether the output is named with the code; "(None)" and shorter texts
// leave the name as it is.
constexpr bool IsCompleteLangCode(std::u16string_view langCode) {
    return langCode.size() == LangCodeLength;
}

// The language box accepts "(None)" and any text of up to five code units;
// anything longer falls back to the default code.
std::u16string ApplyLangCodeRule(std::u16string_view text);

}  // namespace ondrel
