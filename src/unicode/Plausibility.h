#pragma once

#include <optional>
#include <string_view>

#include "unicode/CodePage.h"
#include "unicode/ExemplarSets.h"

namespace ondrel {

// How well legacy bytes, read in a code page, read as text of a language:
// the mean over the characters beyond ASCII of +1 for a letter or sign of
// the language's own (core exemplars), +0.5 for an auxiliary letter, 0 for
// anything else, and -1 for an undefined byte, a broken double-byte sequence
// or a letter glued to a letter of another script (mojibake's mark: "cafй").
// Typographic punctuation that the legacy pages share counts as the
// language's own. None when there is no character beyond ASCII.
//
// Only PlausibilitySampleBytes from the first byte >= 0x80 on are looked at.
std::optional<double> Plausibility(std::string_view bytes, CodePage codePage, const ExemplarSet& language);

inline constexpr std::size_t PlausibilitySampleBytes = 16 * 1024;

}  // namespace ondrel
