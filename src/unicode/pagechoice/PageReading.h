#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "Evidence.h"
#include "LetterPairs.h"

namespace ondrel {

// The part of a file that is judged: `size` bytes from the word of its
// first byte >= 0x80 (everything before is ASCII in every legacy page, and
// no double-byte sequence starts earlier). For the single-byte pages it is
// also held with each run of ASCII signs, digits and white space as one
// space: they weigh nothing, and every page reads them alike.
class LegacySample {
public:
    explicit LegacySample(std::string_view bytes, std::size_t size);
    // The bytes such a sample holds, without the work of the rest.
    static std::string_view Span(std::string_view bytes, std::size_t size);
    bool HasBeyondAscii() const { return !raw_.empty(); }
    std::string_view Raw() const { return raw_; }
    std::string_view Compact() const { return compact_; }
    // The distinct bytes of the compact sample numbered from 0, and a word's
    // edge (256) after them.
    const std::array<std::uint16_t, 257>& DenseBytes() const { return dense_; }
    std::size_t DistinctBytes() const { return distinct_; }

private:
    std::string_view raw_;
    std::string compact_;
    std::array<std::uint16_t, 257> dense_{};
    std::size_t distinct_ = 0;
};

// The signs of mojibake that a reading shows, each counted once where it
// stands.
struct MojibakeSigns {
    std::uint32_t undefined = 0;
    std::uint32_t signs = 0;
    std::uint32_t gluedSigns = 0;
    std::uint32_t strayMarks = 0;
    std::uint32_t clashes = 0;
    std::uint32_t badCase = 0;
    std::uint32_t inOrder = 0;
    std::uint32_t lone = 0;
    std::uint32_t listed = 0;

    QuarterBits Cost() const;
};

// A sample read in one page: its signs of mojibake and, for a double-byte
// page, how common its characters are (both whatever the language), and
// for a single-byte page its letter pairs by bytes, that each language
// then weighs.
class PageReading {
public:
    PageReading(const LegacySample& sample, CodePage codePage);

    CodePage Page() const { return codePage_; }
    bool IsDoubleByte() const { return doubleByte_; }
    const MojibakeSigns& Signs() const { return signs_; }
    // Letters beyond ASCII read.
    std::size_t Letters() const { return letters_; }

    // What the reading is worth whatever the language: the signs' cost and,
    // on a double-byte page, its characters' worth.
    QuarterBits Fixed() const { return fixed_; }
    // What its letter pairs are worth in a language (single-byte pages):
    // those with a letter beyond ASCII, that tell the pages apart, and those
    // of ASCII letters alone, that every page reads alike.
    struct PairWorth {
        QuarterBits sum = 0;
        QuarterBits asciiSum = 0;
    };
    PairWorth PairsIn(const LetterPairModel& model) const;

private:
    static constexpr std::uint32_t Edge = 256;  // a word's edge in a pair's key

    CodePage codePage_;
    bool doubleByte_ = false;
    MojibakeSigns signs_;
    std::size_t letters_ = 0;
    QuarterBits fixed_ = 0;
    const std::array<char16_t, 256>* table_ = nullptr;
    // The letter pairs by their two bytes (or Edge) and how often each
    // stands: those of ASCII letters alone, and the others.
    struct Pairs {
        std::vector<std::uint16_t> before, after;
        std::vector<std::uint32_t> count;
    };
    Pairs asciiPairs_, pairs_;
    // The letters the pairs hold, by their small letter (ascending), with
    // their byte and script, so that a language's alphabet is matched with
    // them in one pass.
    struct Letter {
        char16_t lower;
        std::uint16_t byte;
        std::uint16_t script;
    };
    std::vector<Letter> readLetters_;
};

}  // namespace ondrel
