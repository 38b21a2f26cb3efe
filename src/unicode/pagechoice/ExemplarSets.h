#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ondrel {

struct CharRange {
    char16_t first;
    char16_t last;
};

// How a character belongs to the writing of a language, after CLDR's
// exemplar characters: its own letters and punctuation (core), or letters
// it meets in loanwords and names (auxiliary).
enum class Membership { None, Auxiliary, Core };

class ExemplarSet {
public:
    ExemplarSet(std::span<const CharRange> core, std::span<const CharRange> auxiliary)
        : core_(core), auxiliary_(auxiliary) {}
    Membership Of(char16_t c) const;
    // The same table rows: locales of one language share them.
    bool SameAs(const ExemplarSet& other) const {
        return core_.data() == other.core_.data() && auxiliary_.data() == other.auxiliary_.data();
    }

private:
    std::span<const CharRange> core_;
    std::span<const CharRange> auxiliary_;
};

// The exemplar characters of a Windows locale name ("ru-RU"), beyond ASCII;
// none for a language that the locale data does not describe.
std::optional<ExemplarSet> ExemplarsForLocale(std::string_view windowsLocaleName);

}  // namespace ondrel
