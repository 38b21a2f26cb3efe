#pragma once

#include <cstddef>

namespace ondrel {

// What a character that cannot be read or written becomes.
inline constexpr char16_t Replacement = 0xFFFD;

inline constexpr bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
inline constexpr bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline constexpr bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

struct CodePointRead {
    char32_t codePoint;
    std::size_t units;
};

// The character that starts the `left` (> 0) units at `s`: a pair, or one
// unit; an unpaired surrogate reads as U+FFFD.
inline CodePointRead ReadCodePoint(const char16_t* s, std::size_t left) {
    if (IsHighSurrogate(s[0]) && left > 1 && IsLowSurrogate(s[1]))
        return {0x10000 + ((char32_t{s[0]} - 0xD800) << 10) + (s[1] - 0xDC00u), 2};
    return {IsSurrogate(s[0]) ? char32_t{Replacement} : char32_t{s[0]}, 1};
}

// One code point as one unit or a pair; returns one past the last unit
// written. What no UTF-16 holds (a surrogate, beyond U+10FFFF) becomes U+FFFD.
inline char16_t* PutUtf16(char32_t cp, char16_t* out) {
    if (IsSurrogate(cp)) cp = Replacement;
    if (cp > 0x10FFFF) cp = Replacement;
    if (cp >= 0x10000) {
        cp -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        *out++ = static_cast<char16_t>(cp);
    }
    return out;
}

}  // namespace ondrel
