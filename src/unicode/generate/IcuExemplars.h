#pragma once

// Build time only: the exemplar characters of a locale from ICU's locale
// data (CLDR), as both generators that carry them need them.
#include <compare>
#include <string>
#include <utility>
#include <vector>

namespace ondrel::generate {

// Ranges of code units beyond ASCII, sorted and disjoint.
using Ranges = std::vector<std::pair<char16_t, char16_t>>;

struct Exemplars {
    Ranges core;       // standard letters and punctuation
    Ranges auxiliary;  // letters of loanwords and names, not in core
    auto operator<=>(const Exemplars&) const = default;
};

// Of an ICU locale name ("sr_Latn_RS"), with the case forms of its letters
// and the combining marks they decompose into (some pages, 1258, write
// letters as base + mark).
Exemplars ExemplarsFor(const std::string& icuLocale);

}  // namespace ondrel::generate
