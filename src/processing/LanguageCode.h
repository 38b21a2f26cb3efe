#pragma once

#include <string>
#include <string_view>

namespace ondrel {

inline constexpr std::u16string_view DefaultLangCode = u"de_DE";
inline constexpr std::u16string_view NoLangCode = u"(None)";

// The language box accepts "(None)" and any text of up to five code units;
// anything longer falls back to the default code.
std::u16string ApplyLangCodeRule(std::u16string_view text);

}  // namespace ondrel
