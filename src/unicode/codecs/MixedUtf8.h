#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "CodePage.h"
#include "Utf8.h"

namespace ondrel {

namespace ansi {
struct DoubleBytePage;
struct PageSpec;
}  // namespace ansi

// UTF-8 with a few stray bytes of a legacy page among its sequences, as a
// file gets when its cues were edited in two programs or pasted together
// from two files. Each maximal ill-formed subpart is read in the legacy
// page; the rest is UTF-8.

// What one validation pass over a file finds.
struct Utf8Census {
    std::size_t wellFormedPrefix = 0;  // as WellFormedUtf8Prefix
    std::size_t sequences = 0;         // well-formed sequences of two bytes or more
    std::size_t strayBytes = 0;        // bytes of maximal ill-formed subparts
    std::size_t longestRun = 0;        // ill-formed bytes one after another
    bool cutAtEnd = false;             // the last subpart is a sequence the end cuts off
    bool complete = true;              // false where the count stopped early
};

// The rule's constants (docs/measurements.md, "Mixed UTF-8").
inline constexpr std::size_t MixedLeastSequences = 4;
inline constexpr std::size_t MixedSequencesPerStrayByte = 3;
inline constexpr std::size_t MixedLongestStrayRun = 3;
// Beyond this size (no subtitle comes near it) the stray bytes must also be
// few from the file's start on: the count stops once those seen outnumber a
// third of the sequences seen by MixedLeadOfStrays, so that the count of
// what is still to come need not take its own pass over a large file.
inline constexpr std::size_t MixedWholeFileCount = 4 << 20;
inline constexpr std::size_t MixedLeadOfStrays = 256;

// The census of `bytes`. Well-formed bytes are validated and no more; else
// it stops early, with partial counts, once the bytes cannot be mixed UTF-8
// whatever follows: at the first run of stray bytes longer than
// `longestRun`, or when the stray bytes seen outnumber a third of the
// sequences seen and the trail bytes still to come (every sequence has
// one), so that plain legacy text is given up soon; beyond
// MixedWholeFileCount bytes, see there.
Utf8Census TakeUtf8Census(std::string_view bytes, std::size_t longestRun = MixedLongestStrayRun,
                          bool stopWhenOutnumbered = true);

// Where the runs of stray bytes are, for mixed UTF-8: the start of the
// first ones, how many there are, and the runs with the ASCII of their lines
// around them, one a line, which is what the legacy-page choice is asked.
struct StrayRuns {
    std::vector<std::size_t> starts;
    std::size_t count = 0;
    std::string excerpt;
};
StrayRuns FindStrayRuns(std::string_view bytes);

// True when the census is that of UTF-8 with stray bytes: well-formed
// sequences clearly outnumber the stray bytes, every run of stray bytes is
// short, and none is a sequence cut off by the end; and for a large file,
// the count did not stop early.
bool IsMixedUtf8(const Utf8Census& census);

// The character that the stray bytes at `in[at]` stand for in a legacy
// page: one byte of a single-byte page, a lead byte of a double-byte page
// with the byte after it where they form a pair of the page.
class StrayByteReader {
public:
    // `codePage` is a supported legacy page (SystemAnsi resolved).
    explicit StrayByteReader(CodePage codePage);
    struct Character {
        char16_t unit;
        std::size_t length;
    };
    Character At(const unsigned char* in, std::size_t size, std::size_t at) const;

private:
    const ansi::PageSpec& page_;
    const ansi::DoubleBytePage* pairs_;  // null for a single-byte page
    const std::array<char16_t, 256>* single_;
};

// Calls `wellFormed(span)` for each well-formed stretch and `stray(unit)`
// for each character read from stray bytes, in order.
template <class WellFormed, class Stray>
void ReadMixedUtf8(std::string_view bytes, CodePage codePage, WellFormed wellFormed, Stray stray) {
    const StrayByteReader reader(codePage);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t end = i + WellFormedUtf8Prefix(bytes.substr(i));
        if (end > i) wellFormed(bytes.substr(i, end - i));
        if (end == bytes.size()) break;
        const std::size_t subpartEnd = end + IllFormedSubpartAt(bytes, end).length;
        // A pair of a double-byte page may take one byte past the subpart.
        for (i = end; i < subpartEnd;) {
            const StrayByteReader::Character c = reader.At(in, bytes.size(), i);
            stray(c.unit);
            i += c.length;
        }
    }
}

}  // namespace ondrel
