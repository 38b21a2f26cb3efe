#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "CodePage.h"
#include "ExemplarSets.h"
#include "LetterPairs.h"

namespace ondrel {

// A language as the tests of legacy text know it: the characters it writes,
// the letter pairs its words have (where a word list was at hand), whether
// it writes in Latin letters, and whether in an alphabet at all (not in
// ideographs or syllables, whose pairs no table here could hold).
struct TextLanguage {
    ExemplarSet exemplars;
    std::optional<LetterPairModel> pairs;
    bool latin;
    bool alphabetic;
    // The exemplars are those of the letter pairs' own language, whose page's
    // bytes they tabled at build time.
    bool tabled;
};

// Of a Windows locale name ("ru-RU"); none without exemplar characters.
std::optional<TextLanguage> TextLanguageForLocale(std::string_view windowsLocaleName);
// The language of a model of letter pairs, with its tag's exemplars.
std::optional<TextLanguage> TextLanguageOfModel(const LetterPairModel& model);

// How well legacy bytes, read in a code page, read as text of a language.
struct Evidence {
    // From -1 to 1: the mean over the characters beyond ASCII (and, for a language of
    //   another script, over the ASCII letters too) of +1 for a letter or sign
    //   of the language's own, +0.5 for an auxiliary letter, 0 for anything
    //   else, and -1 for mojibake's marks: an undefined byte, a broken
    //   double-byte sequence, a letter next to one of another script ("cafй"),
    //   a capital after a small letter in one word ("тДб"), or a sign glued
    //   between two letters ("¿ó³æ"). Typographic punctuation that the legacy
    //   pages share counts as the language's own.
    double characters;
    // From -1 to 1, where the language has letter pairs: the mean over the
    // letter pairs that involve a letter beyond ASCII of +1 for a pair the
    // language's words often have, -1 for one they never have, 0 between.
    std::optional<double> pairs;
    // Letters beyond ASCII looked at: how much the figures can be trusted.
    std::size_t letters;
    // What the characters lose where an alphabet's letter pairs are missing.
    double withoutPairs;

    // Both parts in one, from -1 to 1. Without letter pairs the characters
    // of an alphabet alone say less, and count for that much less.
    double Overall() const { return pairs ? (characters + *pairs) / 2 : characters - withoutPairs; }
    static constexpr double WithoutPairs = 0.4;
};

inline constexpr std::size_t PlausibilitySampleBytes = 16 * 1024;

// The part of a file that is judged: `size` bytes from the word of its
// first byte >= 0x80 (everything before is ASCII in every legacy page, and
// no double-byte sequence starts earlier). For the single-byte pages it is
// also held with each run of ASCII signs, digits and white space as one
// space: they weigh nothing, and every page reads them alike.
class LegacySample {
public:
    LegacySample(std::string_view bytes, std::size_t size = PlausibilitySampleBytes);
    bool HasBeyondAscii() const { return !raw_.empty(); }
    std::string_view Raw() const { return raw_; }
    std::string_view Compact() const { return compact_; }

private:
    std::string_view raw_;
    std::string compact_;
};

// A sample read in one page. For a single-byte page the text is gone
// through once, and what it holds whatever the language is tallied: each
// character by its byte, apart where it shows a mark of mojibake, and each
// letter pair by its bytes. Each language is then judged from the tallies.
class PageReading {
public:
    PageReading(const LegacySample& sample, CodePage codePage);
    ~PageReading();
    PageReading(PageReading&&) noexcept;
    PageReading& operator=(PageReading&&) noexcept;

    CodePage Page() const { return codePage_; }
    // None when there is no character beyond ASCII.
    std::optional<Evidence> For(const TextLanguage& language) const;

private:
    struct Tallies;
    CodePage codePage_;
    std::unique_ptr<Tallies> tallies_;  // none for a double-byte page
};

// The bytes read in one page as text of one language, from the first
// PlausibilitySampleBytes; none when there is no character beyond ASCII.
std::optional<Evidence> Plausibility(std::string_view bytes, CodePage codePage, const TextLanguage& language);

}  // namespace ondrel
