#pragma once

#include <string>
#include <string_view>

namespace ondrel {

// Text from UTF-8 bytes and back, for names and codes: each maximal
// ill-formed subpart becomes one U+FFFD, as does an unpaired surrogate.
std::u16string Utf8ToText(std::string_view bytes);
std::string TextToUtf8(std::u16string_view text);

}  // namespace ondrel
