/*
 * Answers queries on characters and letter-pair models from the tables in LetterPairData.inc. A
 * locale name is looked up whole, then shortened from the right until a row's tag matches; the
 * other two queries walk the rows in table order. All build models through ModelOf, which copies
 * no letters or pairs.
 */
#include "LetterPairs.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace ondrel {
namespace {

struct LetterPairModelRow {
    char tag[12];
    std::int32_t codePage;
    std::uint32_t firstLetter;
    std::uint32_t letters;
    std::uint32_t firstPair;
};

constexpr LetterKind K(int kind) {
    return static_cast<LetterKind>(kind);
}

// Counted from ICU's character data and hunspell word lists
// (tools/tables/remake.sh).
#include "LetterPairData.inc"

// InfoOf indexes the table with any character below CharInfoEnd, so a shorter one would be
// overrun.
static_assert(std::size(CharInfoTable) == CharInfoEnd);

// The model's tag is a view of row.tag, so pass the table's own row, not a temporary copy.
LetterPairModel ModelOf(const LetterPairModelRow& row) {
    const std::span<const char16_t> alphabet(ModelAlphabets + row.firstLetter, row.letters);
    // A square with index 0 for the edge and the last for foreign letters: 26 letters take 28 * 28
    // = 784 entries.
    const std::span<const std::int8_t> pairs(ModelPairs + row.firstPair,
                                             (row.letters + 2) * (row.letters + 2));
    return LetterPairModel(row.tag, row.codePage, alphabet, pairs);
}

std::optional<LetterPairModel> ModelTagged(std::string_view tag) {
    const auto* end = std::end(LetterPairModelTable);
    // Needs the rows sorted by tag; it may stop at a greater tag, hence the equality check after
    // it.
    const auto* row = std::lower_bound(
        std::begin(LetterPairModelTable), end, tag,
        [](const LetterPairModelRow& r, std::string_view t) { return std::string_view(r.tag) < t; });
    if (row == end || tag != row->tag) return std::nullopt;
    return ModelOf(*row);
}

}  // namespace

CharInfo InfoOf(char16_t c) {
    if (c < CharInfoEnd) return CharInfoTable[c];
    const bool letter =
        (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3040 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x9FFF) ||
        (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFB1D && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFC) || (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x1E00 && c <= 0x1FFF);
    return {c, letter ? LetterKind::Uncased : LetterKind::Symbol};
}

std::optional<LetterPairModel> LetterPairsForLocale(std::string_view windowsLocaleName) {
    for (std::string_view name = windowsLocaleName; !name.empty();) {
        if (auto model = ModelTagged(name)) return model;
        const std::size_t dash = name.rfind('-');
        // "sr-Latn-RS" becomes "sr-Latn", then "sr", then empty, which ends the loop.
        name = dash == std::string_view::npos ? std::string_view() : name.substr(0, dash);
    }
    return std::nullopt;
}

std::vector<LetterPairModel> AllLetterPairModels() {
    std::vector<LetterPairModel> models;
    for (const LetterPairModelRow& row : LetterPairModelTable) models.push_back(ModelOf(row));
    return models;
}

std::vector<LetterPairModel> LetterPairModelsOfPage(std::int32_t codePage) {
    // A pass over the few rows, cheaper for one run than an index of them.
    std::vector<LetterPairModel> models;
    for (const LetterPairModelRow& row : LetterPairModelTable)
        if (row.codePage == codePage) models.push_back(ModelOf(row));
    return models;
}

}  // namespace ondrel
