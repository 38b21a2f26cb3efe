#include "MixedUtf8.h"

#include <algorithm>

#include "AnsiPages.h"
#include "PageTables.h"
#include "Utf8Sequence.h"

namespace ondrel {
namespace {

// Enough stray runs for a report, and enough text around them for the
// legacy-page choice, whatever the file's size.
constexpr std::size_t RunsKept = 64;
constexpr std::size_t ExcerptLimit = 64 * 1024;
constexpr std::size_t ExcerptContext = 12;

bool IsAsciiInLine(unsigned char b) {
    return b < 0x80 && b != '\n' && b != '\r';
}

// The run from `start` to `end` with the ASCII of its line on either side.
void AddExcerpt(std::string& excerpt, std::string_view bytes, std::size_t start, std::size_t end) {
    if (excerpt.size() >= ExcerptLimit) return;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t from = start;
    while (from > 0 && start - from < ExcerptContext && IsAsciiInLine(in[from - 1])) --from;
    std::size_t to = end;
    while (to < bytes.size() && to - end < ExcerptContext && IsAsciiInLine(in[to])) ++to;
    excerpt.append(bytes.substr(from, to - from));
    excerpt.push_back('\n');
}

}  // namespace

Utf8Census TakeUtf8Census(std::string_view bytes, std::size_t longestRun, bool stopWhenOutnumbered) {
    Utf8Census census;
    census.wellFormedPrefix = WellFormedUtf8Prefix(bytes);
    // Well-formed throughout: nothing else to count.
    if (census.wellFormedPrefix == bytes.size()) return census;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    census.sequences = CountUtf8Sequences(bytes.substr(0, census.wellFormedPrefix));
    // Trail bytes from the first fault on, counted once enough stray bytes
    // were met to make it worth a pass; those seen are taken off as met.
    std::size_t trailsAhead = 0, trailsSeen = 0;
    bool trailsCounted = false;
    std::size_t runEnd = 0, run = 0;
    std::size_t i = census.wellFormedPrefix;
    while (i < size) {
        if (in[i] < 0x80) {
            const std::size_t ascii = FirstNonAscii(bytes.substr(i));
            i += ascii;
            continue;
        }
        const Utf8Sequence sequence = NextSequence(in, size, i);
        if (sequence.wellFormed) {
            ++census.sequences;
            trailsSeen += sequence.length - 1;
            i += sequence.length;
            continue;
        }
        // A maximal ill-formed subpart: a lead byte and trail bytes, or a
        // trail byte alone.
        trailsSeen += sequence.length - ((in[i] & 0xC0) == 0xC0 ? 1 : 0);
        run = i == runEnd ? run + sequence.length : sequence.length;
        runEnd = i + sequence.length;
        census.strayBytes += sequence.length;
        census.longestRun = std::max(census.longestRun, run);
        census.cutAtEnd = IllFormedSubpartAt(bytes, i).cutByEnd;
        i = runEnd;
        if (run > longestRun) {
            census.complete = false;
            return census;
        }
        if (!stopWhenOutnumbered) continue;
        if (size > MixedWholeFileCount) {
            if (MixedSequencesPerStrayByte * census.strayBytes > census.sequences + MixedLeadOfStrays) {
                census.complete = false;
                return census;
            }
            continue;
        }
        if (!trailsCounted && census.strayBytes >= 16) {
            trailsAhead = CountUtf8TrailBytes(bytes.substr(census.wellFormedPrefix));
            trailsCounted = true;
        }
        if (trailsCounted && MixedSequencesPerStrayByte * census.strayBytes >
                                 census.sequences + (trailsAhead - std::min(trailsAhead, trailsSeen))) {
            census.complete = false;
            return census;
        }
    }
    return census;
}

StrayRuns FindStrayRuns(std::string_view bytes) {
    StrayRuns runs;
    std::size_t i = 0, runStart = 0, runEnd = 0;
    bool inRun = false;
    const auto close = [&] {
        ++runs.count;
        if (runs.starts.size() < RunsKept) runs.starts.push_back(runStart);
        AddExcerpt(runs.excerpt, bytes, runStart, runEnd);
        inRun = false;
    };
    while (i < bytes.size()) {
        const std::size_t fault = i + WellFormedUtf8Prefix(bytes.substr(i));
        if (inRun && fault != runEnd) close();
        if (fault == bytes.size()) break;
        if (!inRun) {
            runStart = fault;
            inRun = true;
        }
        runEnd = fault + IllFormedSubpartAt(bytes, fault).length;
        i = runEnd;
    }
    if (inRun) close();
    return runs;
}

bool IsMixedUtf8(const Utf8Census& census) {
    return census.strayBytes > 0 && census.complete && !census.cutAtEnd &&
           census.longestRun <= MixedLongestStrayRun && census.sequences >= MixedLeastSequences &&
           census.sequences >= MixedSequencesPerStrayByte * census.strayBytes;
}

namespace {

const ansi::PageSpec& PageOrFallback(CodePage codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    return page ? *page : *ansi::FindPage(FallbackAnsi);
}

}  // namespace

StrayByteReader::StrayByteReader(CodePage codePage)
    : page_(PageOrFallback(codePage)),
      pairs_(page_.IsDoubleByte() ? &ansi::WindowsDoubleByteTables(page_) : nullptr),
      single_(page_.IsDoubleByte() ? nullptr : &ansi::WindowsSingleByteTable(page_)) {}

StrayByteReader::Character StrayByteReader::At(const unsigned char* in, std::size_t size,
                                               std::size_t at) const {
    if (!pairs_) return {(*single_)[in[at]], 1};
    const ansi::FramedCharacter c = ansi::FrameAt(*pairs_, page_, in, at, size);
    // A lead byte and a next byte that the page has no character for: the
    // lead byte alone, and the next byte read for itself.
    if (c.length == 2 && c.unit == page_.defaultChar) return {page_.defaultChar, 1};
    return {c.unit, c.length};
}

}  // namespace ondrel
