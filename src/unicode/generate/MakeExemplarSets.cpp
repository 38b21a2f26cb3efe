// Build-time generator: writes the exemplar characters of every locale that
// has a Windows ANSI code page, from ICU's locale data (CLDR), as a C++
// table. The program itself never loads ICU's i18n library for them.
//
//   ondrel_make_exemplar_sets OUTPUT
#include <unicode/uclean.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct LocaleRow {
    const char* name;
    std::int32_t codePage;
};

constexpr LocaleRow LocaleTable[] = {
#include "unicode/LocaleCodePageTable.inc"
};

// The characters of a set that can tell legacy decodings apart: BMP, not
// ASCII. Combining marks that the set's letters decompose into are added,
// since some code pages (1258) write letters as base + mark.
using Ranges = std::vector<std::pair<char16_t, char16_t>>;

// The caller must close the returned set. An ICU error gives an empty one, so ExemplarsFor can
// combine the results without checking them.
USet* ExemplarSet(ULocaleData* data, ULocaleDataExemplarSetType type) {
    UErrorCode status = U_ZERO_ERROR;
    USet* set = ulocdata_getExemplarSet(data, nullptr, 0, type, &status);
    if (U_FAILURE(status) || !set) return uset_openEmpty();
    // CLDR lists mostly lower-case letters; this adds their other case forms. Full mappings can be
    // strings (ß gives SS), one reason why the loops over items below skip strings.
    uset_closeOver(set, USET_ADD_CASE_MAPPINGS);
    return set;
}

// Gathers the marks U+0300..U+036F from each character's full decomposition: U+1EA5 gives a,
// U+0302, U+0301, so both marks are added. A character without a decomposition gives a negative
// count, and the inner loop does not run.
void AddDecompositionMarks(USet* set) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    USet* marks = uset_openEmpty();
    const std::int32_t items = uset_getItemCount(set);
    for (std::int32_t i = 0; i < items; ++i) {
        UChar32 first = 0, last = 0;
        status = U_ZERO_ERROR;
        if (uset_getItem(set, i, &first, &last, nullptr, 0, &status) != 0) continue;  // a string
        for (UChar32 c = first; c <= last; ++c) {
            UChar buffer[16];
            status = U_ZERO_ERROR;
            const std::int32_t n = unorm2_getDecomposition(nfd, c, buffer, 16, &status);
            for (std::int32_t k = 0; k < n && U_SUCCESS(status); ++k)
                if (buffer[k] >= 0x0300 && buffer[k] <= 0x036F) uset_add(marks, buffer[k]);
        }
    }
    // Added only after the loop: adding to the set while walking it would shift the item indexes.
    uset_addAll(set, marks);
    uset_close(marks);
}

// Follows the order of the set's items, so the ranges ascend without overlap and equal sets give
// equal Ranges, which main relies on to share them.
Ranges RangesOf(const USet* set) {
    Ranges ranges;
    const std::int32_t items = uset_getItemCount(set);
    for (std::int32_t i = 0; i < items; ++i) {
        UChar32 first = 0, last = 0;
        UErrorCode status = U_ZERO_ERROR;
        if (uset_getItem(set, i, &first, &last, nullptr, 0, &status) != 0) continue;
        // Cutting to U+0080..U+FFFF can turn a range around: a..z becomes 0x80..0x7A and is
        // dropped by the test below, as is one wholly above the BMP.
        if (first < 0x80) first = 0x80;
        if (last > 0xFFFF) last = 0xFFFF;
        if (first <= last) ranges.emplace_back(static_cast<char16_t>(first), static_cast<char16_t>(last));
    }
    return ranges;
}

struct Exemplars {
    Ranges core;       // standard letters and punctuation
    Ranges auxiliary;  // letters of loanwords and names, not in core
    auto operator<=>(const Exemplars&) const = default;
};

Exemplars ExemplarsFor(const std::string& icuLocale) {
    UErrorCode status = U_ZERO_ERROR;
    ULocaleData* data = ulocdata_open(icuLocale.c_str(), &status);
    USet* core = ExemplarSet(data, ULOCDATA_ES_STANDARD);
    USet* punctuation = ExemplarSet(data, ULOCDATA_ES_PUNCTUATION);
    USet* auxiliary = ExemplarSet(data, ULOCDATA_ES_AUXILIARY);
    ulocdata_close(data);
    // Marks go in before the sets are compared, so one needed by both stays in core alone.
    // Punctuation joins core later and adds no marks of its own; core must be complete before it
    // is taken out of auxiliary.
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

// Many locales share a language: en and en_GB leave just en. main uses the codes to pass over
// locales whose language ICU lacks, which would otherwise receive fallback data.
std::set<std::string> IcuLanguages() {
    std::set<std::string> languages;
    for (std::int32_t i = 0; i < uloc_countAvailable(); ++i) {
        char language[16];
        UErrorCode status = U_ZERO_ERROR;
        uloc_getLanguage(uloc_getAvailable(i), language, sizeof language, &status);
        if (U_SUCCESS(status)) languages.insert(language);
    }
    return languages;
}

void WriteRanges(std::ofstream& out, const Ranges& ranges) {
    int column = 0;
    for (const auto& [first, last] : ranges) {
        char item[32];
        std::snprintf(item, sizeof item, "{0x%04X, 0x%04X},", first, last);
        out << (column == 0 ? "    " : " ") << item;
        // Six ranges to a line; a partly filled last line is ended below, so the next call starts
        // on a fresh one.
        if (++column == 6) {
            out << '\n';
            column = 0;
        }
    }
    if (column != 0) out << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    UErrorCode status = U_ZERO_ERROR;
    // ICU falls back to the default locale for missing data; fixing it keeps the output
    // independent of the build machine's settings.
    uloc_setDefault("und", &status);
    const std::set<std::string> languages = IcuLanguages();

    std::vector<Exemplars> sets;
    std::map<std::string, std::size_t> setOfLocale;  // bytewise order, as the lookup expects
    for (const LocaleRow& row : LocaleTable) {
        if (row.codePage == 0) continue;
        std::string icuLocale = row.name;
        // Windows names use hyphens, ICU names underscores: pt-BR becomes pt_BR, and the part
        // before the first underscore, pt, is looked up.
        for (char& c : icuLocale)
            if (c == '-') c = '_';
        if (!languages.count(icuLocale.substr(0, icuLocale.find('_')))) continue;
        Exemplars exemplars = ExemplarsFor(icuLocale);
        // Locales with equal exemplars share one set. If none matches, index ends at sets.size(),
        // just where push_back puts the new one.
        std::size_t index = 0;
        while (index < sets.size() && sets[index] != exemplars) ++index;
        if (index == sets.size()) sets.push_back(std::move(exemplars));
        setOfLocale[row.name] = index;
    }

    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Generated by ondrel_make_exemplar_sets from ICU " U_ICU_VERSION "'s locale data.\n";
    out << "// Exemplar characters beyond ASCII, as ranges of code units.\n\n";
    std::vector<std::size_t> offsets;
    out << "constexpr CharRange ExemplarRanges[] = {\n";
    std::size_t offset = 0;
    for (const Exemplars& e : sets) {
        offsets.push_back(offset);
        WriteRanges(out, e.core);
        WriteRanges(out, e.auxiliary);
        // Counted in ranges, in the order written above: a set of 10 core and 4 auxiliary ranges
        // puts the next one 14 further on.
        offset += e.core.size() + e.auxiliary.size();
    }
    out << "};\n\n";
    out << "// {first core range, core ranges, auxiliary ranges after them}\n";
    out << "constexpr ExemplarSetSpan ExemplarSetSpans[] = {\n";
    // Keeps the order of sets, so the indexes in the locale table below pick the right span.
    for (std::size_t i = 0; i < sets.size(); ++i)
        out << "    {" << offsets[i] << ", " << sets[i].core.size() << ", " << sets[i].auxiliary.size()
            << "},\n";
    out << "};\n\n";
    out << "// Windows locale name and its set, sorted bytewise by name.\n";
    out << "constexpr LocaleExemplars LocaleExemplarTable[] = {\n";
    for (const auto& [name, index] : setOfLocale) out << "    {\"" << name << "\", " << index << "},\n";
    out << "};\n";
    u_cleanup();
    return out.good() ? 0 : 1;
}
