#pragma once

#include <string_view>

namespace ondrel {

// The English name of a language tag of the page choice ("ru": "Russian",
// "zh-Hant": "Chinese (Traditional)"); the tag itself for one it does not know.
std::string_view LanguageName(std::string_view tag);

}  // namespace ondrel
