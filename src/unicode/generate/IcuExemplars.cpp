/*
 * Turns a locale's exemplar sets into two lists of BMP ranges beyond ASCII. Each set is loaded
 * with its case forms, the two letter sets gain their combining marks, and punctuation joins the
 * core. Only then is the core taken out of the auxiliary set, so that no character ends up in both
 * lists.
 */
#include "IcuExemplars.h"

#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

#include <cstdint>

namespace ondrel::generate {
namespace {

// The characters of a set that can tell legacy decodings apart: BMP, not
// ASCII. Combining marks that the set's letters decompose into are added,
// since some code pages (1258) write letters as base + mark.
USet* ExemplarSet(ULocaleData* data, ULocaleDataExemplarSetType type) {
    UErrorCode status = U_ZERO_ERROR;
    USet* set = ulocdata_getExemplarSet(data, nullptr, 0, type, &status);
    // An empty set in place of a failure lets the caller merge and close the result without a
    // check.
    if (U_FAILURE(status) || !set) return uset_openEmpty();
    uset_closeOver(set, USET_ADD_CASE_MAPPINGS);
    return set;
}

void AddDecompositionMarks(USet* set) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    // Gathered apart, since adding to the set during the walk would change the items being
    // indexed.
    USet* marks = uset_openEmpty();
    const std::int32_t items = uset_getItemCount(set);
    for (std::int32_t i = 0; i < items; ++i) {
        UChar32 first = 0, last = 0;
        status = U_ZERO_ERROR;
        if (uset_getItem(set, i, &first, &last, nullptr, 0, &status) != 0) continue;  // a string
        for (UChar32 c = first; c <= last; ++c) {
            UChar buffer[16];
            status = U_ZERO_ERROR;
            // The result is negative for a character without a decomposition, so the loop below
            // does not run. U+00E9 gives U+0065 U+0301, of which only U+0301 is kept.
            const std::int32_t n = unorm2_getDecomposition(nfd, c, buffer, 16, &status);
            for (std::int32_t k = 0; k < n && U_SUCCESS(status); ++k)
                if (buffer[k] >= 0x0300 && buffer[k] <= 0x036F) uset_add(marks, buffer[k]);
        }
    }
    uset_addAll(set, marks);
    uset_close(marks);
}

Ranges RangesOf(const USet* set) {
    Ranges ranges;
    const std::int32_t items = uset_getItemCount(set);
    for (std::int32_t i = 0; i < items; ++i) {
        UChar32 first = 0, last = 0;
        UErrorCode status = U_ZERO_ERROR;
        if (uset_getItem(set, i, &first, &last, nullptr, 0, &status) != 0) continue;
        // Clamping can turn a range inside out, which drops it: 0x61-0x7A becomes 0x80-0x7A. A
        // range wholly above the BMP ends the same way.
        if (first < 0x80) first = 0x80;
        if (last > 0xFFFF) last = 0xFFFF;
        if (first <= last) ranges.emplace_back(static_cast<char16_t>(first), static_cast<char16_t>(last));
    }
    return ranges;
}

}  // namespace

Exemplars ExemplarsFor(const std::string& icuLocale) {
    UErrorCode status = U_ZERO_ERROR;
    ULocaleData* data = ulocdata_open(icuLocale.c_str(), &status);
    USet* core = ExemplarSet(data, ULOCDATA_ES_STANDARD);
    USet* punctuation = ExemplarSet(data, ULOCDATA_ES_PUNCTUATION);
    USet* auxiliary = ExemplarSet(data, ULOCDATA_ES_AUXILIARY);
    ulocdata_close(data);
    AddDecompositionMarks(core);
    AddDecompositionMarks(auxiliary);
    uset_addAll(core, punctuation);
    uset_removeAll(auxiliary, core);
    Exemplars result{RangesOf(core), RangesOf(auxiliary)};
    uset_close(core);
    uset_close(punctuation);
    uset_close(auxiliary);
    return result;
}

}  // namespace ondrel::generate
