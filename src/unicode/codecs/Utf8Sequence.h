#pragma once

// One UTF-8 sequence at a time, for the validator, the decoder and the
// census of stray bytes alike.
#include <array>
#include <cstddef>

namespace ondrel {

// Range of the first continuation byte after a lead byte (Unicode table 3-7);
// the remaining continuation bytes are always 80..BF.
struct LeadInfo {
    unsigned char trailCount;
    unsigned char low;
    unsigned char high;
};

constexpr LeadInfo InfoFor(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

// One load per sequence: the validator of a 100 MB file asks for every one.
inline constexpr auto LeadTable = [] {
    std::array<LeadInfo, 256> table{};
    for (unsigned b = 0; b < 256; ++b) table[b] = InfoFor(static_cast<unsigned char>(b));
    return table;
}();

// The sequence at `i`, whose lead byte is >= 0x80: its code point and
// length when it is well-formed; else the length of its maximal ill-formed
// subpart (at least its lead byte), which stands for one U+FFFD. All its
// bytes are read before anything is written, as the in-place decoder needs.
struct Utf8Sequence {
    char32_t codePoint;
    std::size_t length;
    bool wellFormed;
};

[[gnu::always_inline]] inline Utf8Sequence NextSequence(const unsigned char* in, std::size_t size,
                                                        std::size_t i) {
    const LeadInfo info = LeadTable[in[i]];
    const std::size_t after = size - i - 1;
    // The first trail byte has the lead's own range, the others 80..BF.
    if (info.trailCount == 0 || after == 0 || in[i + 1] < info.low || in[i + 1] > info.high)
        return {0, 1, false};
    char32_t cp = static_cast<char32_t>(in[i] & (0x3F >> info.trailCount)) << 6 | (in[i + 1] & 0x3F);
    for (std::size_t k = 2; k <= info.trailCount; ++k) {
        if (k > after || (in[i + k] & 0xC0) != 0x80) return {0, k, false};
        cp = (cp << 6) | (in[i + k] & 0x3F);
    }
    return {cp, info.trailCount + std::size_t{1}, true};
}

}  // namespace ondrel
