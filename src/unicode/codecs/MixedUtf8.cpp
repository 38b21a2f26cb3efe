#include "MixedUtf8.h"

#include <algorithm>

#include "AnsiPages.h"
#include "PageTables.h"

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

Utf8Census TakeUtf8Census(std::string_view bytes, std::size_t longestRun) {
    Utf8Census census;
    census.wellFormedPrefix = WellFormedUtf8Prefix(bytes);
    // Well-formed throughout: nothing else to count.
    if (census.wellFormedPrefix == bytes.size()) return census;
    std::size_t i = 0;
    std::size_t end = census.wellFormedPrefix;
    std::size_t runStart = 0, runEnd = 0;
    bool inRun = false;
    const auto closeRun = [&] {
        census.longestRun = std::max(census.longestRun, runEnd - runStart);
        ++census.runCount;
        if (census.runStarts.size() < RunsKept) census.runStarts.push_back(runStart);
        AddExcerpt(census.strayExcerpt, bytes, runStart, runEnd);
        inRun = false;
    };
    while (true) {
        census.sequences += CountUtf8Sequences(bytes.substr(i, end - i));
        if (inRun && (end != runEnd || end == bytes.size())) closeRun();
        if (end == bytes.size()) break;
        const IllFormedSubpart subpart = IllFormedSubpartAt(bytes, end);
        if (!inRun) {
            runStart = end;
            inRun = true;
        }
        runEnd = end + subpart.length;
        census.strayBytes += subpart.length;
        census.cutAtEnd = subpart.cutByEnd;
        // Legacy text of a language beyond ASCII: not mixed, no need to go on.
        if (runEnd - runStart > longestRun) {
            census.longestRun = runEnd - runStart;
            return census;
        }
        i = runEnd;
        end = i + WellFormedUtf8Prefix(bytes.substr(i));
    }
    return census;
}

bool IsMixedUtf8(const Utf8Census& census) {
    return census.strayBytes > 0 && !census.cutAtEnd && census.longestRun <= MixedLongestStrayRun &&
           census.sequences >= MixedLeastSequences &&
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

std::u16string MixedUtf8ToText(std::string_view bytes, CodePage codePage) {
    std::u16string text;
    text.reserve(bytes.size());
    ReadMixedUtf8(
        bytes, codePage,
        [&](std::string_view span) {
            const std::size_t at = text.size();
            text.resize(at + span.size());
            text.resize(at + DecodeUtf8(reinterpret_cast<const unsigned char*>(span.data()), span.size(),
                                        text.data() + at));
        },
        [&](char16_t unit) { text.push_back(unit); });
    return text;
}

}  // namespace ondrel
