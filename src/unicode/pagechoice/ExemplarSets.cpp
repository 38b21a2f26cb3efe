#include "ExemplarSets.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace ondrel {
namespace {

struct ExemplarSetSpan {
    std::uint32_t begin;
    std::uint32_t core;
    std::uint32_t auxiliary;
};

// The name in the row, so that the table needs no relocation at start-up.
struct LocaleExemplars {
    char name[16];
    std::uint32_t set;
};

// Made at build time from ICU's locale data (unicode/generate).
#include "ExemplarSetData.inc"

bool Contains(std::span<const CharRange> ranges, char16_t c) {
    // Sorted and disjoint: the first range that does not end before c.
    const auto it = std::lower_bound(ranges.begin(), ranges.end(), c,
                                     [](const CharRange& r, char16_t x) { return r.last < x; });
    return it != ranges.end() && it->first <= c;
}

ExemplarSet SetAt(std::size_t index) {
    const ExemplarSetSpan& span = ExemplarSetSpans[index];
    const std::span<const CharRange> all(ExemplarRanges);
    return {all.subspan(span.begin, span.core), all.subspan(span.begin + span.core, span.auxiliary)};
}

}  // namespace

Membership ExemplarSet::Of(char16_t c) const {
    if (Contains(core_, c)) return Membership::Core;
    if (Contains(auxiliary_, c)) return Membership::Auxiliary;
    return Membership::None;
}

std::optional<ExemplarSet> ExemplarsForLocale(std::string_view windowsLocaleName) {
    const auto* end = std::end(LocaleExemplarTable);
    const auto* row = std::lower_bound(
        std::begin(LocaleExemplarTable), end, windowsLocaleName,
        [](const LocaleExemplars& r, std::string_view name) { return std::string_view(r.name) < name; });
    if (row == end || windowsLocaleName != row->name) return std::nullopt;
    return SetAt(row->set);
}

}  // namespace ondrel
