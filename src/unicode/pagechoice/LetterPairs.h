#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "LetterKinds.h"

namespace ondrel {

// Case and kind of a character; letters of the scripts above the dense
// table (kana, ideographs, Hangul) are uncased letters, the rest signs.
CharInfo InfoOf(char16_t c);

// Which pairs of letters the words of a language have, counted from a
// hunspell word list (tables/LetterPairData.inc): for each pair of its
// letters (lower case), or of a letter and a word's edge, what the pair is
// worth as evidence of the language, in quarter bits: log2 of how much
// likelier its words make the second after the first than a letter or edge
// drawn at random, down to a floor for pairs they never have and letters
// they do not write.
class LetterPairModel {
public:
    static constexpr std::uint8_t Edge = 0;  // the index of a word's start or end

    LetterPairModel(std::string_view tag, std::int32_t codePage, std::span<const char16_t> alphabet,
                    std::span<const std::int8_t> pairs)
        : tag_(tag), codePage_(codePage), alphabet_(alphabet), pairs_(pairs) {}

    // The language's own tag and Windows code page.
    std::string_view Tag() const { return tag_; }
    std::int32_t CodePage() const { return codePage_; }

    // The index of a letter outside the alphabet; one in it has its place
    // there, from 1.
    std::uint8_t Foreign() const { return static_cast<std::uint8_t>(alphabet_.size() + 1); }
    int Worth(std::uint8_t before, std::uint8_t after) const { return pairs_[Row(before) + after]; }
    // Where the pairs of a letter as the first stand: Worth(b, a) is
    // Pairs()[Row(b) + a].
    std::size_t Row(std::uint8_t before) const {
        return static_cast<std::size_t>(before) * (alphabet_.size() + 2);
    }
    std::span<const std::int8_t> Pairs() const { return pairs_; }
    bool WritesAsciiLetters() const { return !alphabet_.empty() && alphabet_.front() == u'a'; }
    // Its letters, lower case, sorted: the last is one of its own script's.
    std::span<const char16_t> Alphabet() const { return alphabet_; }

private:
    std::string_view tag_;
    std::int32_t codePage_;
    std::span<const char16_t> alphabet_;
    std::span<const std::int8_t> pairs_;
};

// The model of a Windows locale ("sr-Cyrl-RS"): its own, else that of the
// name without its last part, and so on; none for a language without one.
std::optional<LetterPairModel> LetterPairsForLocale(std::string_view windowsLocaleName);

// The models of every language that has one, each tagged with its Windows
// locale name ("de", "sr-Latn").
std::vector<LetterPairModel> AllLetterPairModels();

// The models of the languages whose Windows locale has the page, in tag order.
std::vector<LetterPairModel> LetterPairModelsOfPage(std::int32_t codePage);

}  // namespace ondrel
