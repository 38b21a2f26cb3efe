#pragma once

#include <algorithm>
#include <cstdint>

#include "LetterPairs.h"

namespace ondrel::test {

// A lower-case letter's index in a language's letter-pair table, as a page's
// reading gives it: its place in the alphabet from 1, else Foreign().
inline std::uint8_t IndexOfLetter(const LetterPairModel& model, char16_t lower) {
    const auto alphabet = model.Alphabet();
    const auto it = std::lower_bound(alphabet.begin(), alphabet.end(), lower);
    if (it == alphabet.end() || *it != lower) return model.Foreign();
    return static_cast<std::uint8_t>(it - alphabet.begin() + 1);
}

}  // namespace ondrel::test
