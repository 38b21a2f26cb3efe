/*
 * Sorts UTF-16 units into scripts by fixed ranges, and tells which scripts clash within one word.
 * The clashes are worked out at compile time into one bit mask per script, so a caller can test a
 * neighbour's ScriptBit with a single AND. Both halves lean on the order of the Script
 * enumerators.
 */
#include "Scripts.h"

#include <array>

namespace ondrel {

Script ScriptOf(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return Script::Latin;
    // Signs go first, × and ÷ from among the letters too, so that the Latin test below needs no
    // lower bound.
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Script::None;
    if (c <= 0x024F || (c >= 0x1E00 && c <= 0x1EFF)) return Script::Latin;
    if (c >= 0x0300 && c <= 0x036F) return Script::Inherited;
    if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF)) return Script::Greek;
    if (c >= 0x0400 && c <= 0x052F) return Script::Cyrillic;
    if (c >= 0x0530 && c <= 0x058F) return Script::Armenian;
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return Script::Hebrew;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Script::Arabic;
    if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
        return Script::Hangul;
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Script::Kana;
    if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)) return Script::Han;
    return Script::None;
}

namespace {

constexpr bool Clash(Script a, Script b) {
    if (a == b || a <= Script::Inherited || b <= Script::Inherited) return false;
    // Holds only while Hangul, Kana and Han are the last enumerators. Han goes with either of the
    // others, but Hangul beside Kana still clashes.
    const bool ideographic = a >= Script::Hangul && b >= Script::Hangul;
    return !(ideographic && (a == Script::Han || b == Script::Han));
}

constexpr std::size_t ScriptCount = static_cast<std::size_t>(Script::Han) + 1;

// Indexed by script: Latin's mask is 0x0FF8, bits 3 (Greek) to 11 (Han). Sixteen bits leave room
// for sixteen scripts at most.
constexpr std::array<std::uint16_t, ScriptCount> ClashMasks = [] {
    std::array<std::uint16_t, ScriptCount> masks{};
    for (unsigned a = 0; a < ScriptCount; ++a)
        for (unsigned b = 0; b < ScriptCount; ++b)
            if (Clash(static_cast<Script>(a), static_cast<Script>(b)))
                masks[a] |= ScriptBit(static_cast<Script>(b));
    return masks;
}();

}  // namespace

std::uint16_t ClashesWith(Script script) {
    return ClashMasks[static_cast<unsigned>(script)];
}

}  // namespace ondrel
