#pragma once

#include <cstdint>

namespace ondrel {

// Enough of the scripts to tell apart the alphabets and syllabaries that
// legacy pages carry.
// clang-format off
enum class Script : unsigned char { None, Inherited, Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic, Thai, Hangul, Kana, Han };
// clang-format on

Script ScriptOf(char16_t c);

// The scripts, as bits of Script, that no writing puts in one word with a
// letter of `script`: ideographs go with kana and with Hangul, and a
// combining mark with anything.
std::uint16_t ClashesWith(Script script);

constexpr std::uint16_t ScriptBit(Script script) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(script));
}

}  // namespace ondrel
