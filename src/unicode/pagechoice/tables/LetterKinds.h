#pragma once

#include <cstdint>

namespace ondrel {

// What a character is to the tests of legacy text: a letter of either case,
// a letter of a script without case, a combining mark, a digit, white space
// (and controls), or any other sign.
enum class LetterKind : std::uint8_t { Space, Symbol, Digit, Upper, Lower, Uncased, Mark };

// The characters the single-byte legacy pages hold all lie below this
// (Thai is the highest); the tables cover them densely.
inline constexpr char32_t CharInfoEnd = 0x0E80;

struct CharInfo {
    char16_t lower;  // itself when it has no lower case
    LetterKind kind;
};

}  // namespace ondrel
