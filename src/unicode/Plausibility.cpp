#include "unicode/Plausibility.h"

#include <vector>

#include "unicode/AnsiCodePage.h"
#include "unicode/Utf8.h"
#include "unicode/ansi/PageTables.h"

namespace ondrel {
namespace {

enum class Script : unsigned char { None, Latin, Mark, Other };

// Enough of the scripts to tell a Latin letter from one of the other
// alphabets and syllabaries that legacy pages carry.
Script ScriptOf(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return Script::Latin;
    if (c < 0xC0) return Script::None;
    if (c == 0xD7 || c == 0xF7) return Script::None;
    if (c <= 0x024F || (c >= 0x1E00 && c <= 0x1EFF)) return Script::Latin;
    if (c >= 0x0300 && c <= 0x036F) return Script::Mark;
    if (c >= 0x0370 && c <= 0x06FF) return Script::Other;  // Greek, Cyrillic, Armenian, Hebrew, Arabic
    if (c >= 0x0E00 && c <= 0x0E7F) return Script::Other;  // Thai
    if (c >= 0x1100 && c <= 0x11FF) return Script::Other;  // Hangul Jamo
    if (c >= 0x1F00 && c <= 0x1FFF) return Script::Other;  // Greek extended
    if (c >= 0x3040 && c <= 0x31FF) return Script::Other;  // kana, bopomofo, compatibility Jamo
    if (c >= 0x3400 && c <= 0x9FFF) return Script::Other;  // CJK ideographs
    if (c >= 0xAC00 && c <= 0xD7AF) return Script::Other;  // Hangul syllables
    if (c >= 0xF900 && c <= 0xFAFF) return Script::Other;  // CJK compatibility ideographs
    if (c >= 0xFB1D && c <= 0xFDFF) return Script::Other;  // Hebrew and Arabic presentation forms
    if (c >= 0xFE70 && c <= 0xFEFF) return Script::Other;
    if (c >= 0xFF66 && c <= 0xFF9F) return Script::Other;  // half-width katakana
    return Script::None;
}

// A Latin letter next to one of another script, either way round; without
// branches, as it is asked twice for every byte of the sample.
bool Clash(Script a, Script b) {
    constexpr unsigned LatinAndOther = 1u << unsigned(Script::Latin) | 1u << unsigned(Script::Other);
    return (1u << unsigned(a) | 1u << unsigned(b)) == LatinAndOther;
}

bool IsUndefined(char16_t c) {
    // Windows decodes the bytes a page leaves out to C1 controls or private use.
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c == 0xFFFD;
}

// Punctuation that Latin, Cyrillic and Greek text alike may hold, and that
// most single-byte pages place on the same bytes: plausible in any language.
bool IsSharedPunctuation(char16_t c) {
    return c == 0xA0 || c == 0xAB || c == 0xBB || (c >= 0x2010 && c <= 0x2027) || c == 0x2030 ||
           c == 0x2039 || c == 0x203A || c == 0x20AC || c == 0x2122 || c == 0x266A || c == 0x266B;
}

// What one decoded unit is worth, in half points; ASCII is not counted.
constexpr signed char Uncounted = 100;
constexpr signed char Broken = -2;

struct Unit {
    Script script;
    signed char worth;
};

Unit Judge(char16_t c, bool broken, const ExemplarSet& language) {
    const Script script = ScriptOf(c);
    if (broken || IsUndefined(c)) return {script, Broken};
    if (c < 0x80) return {script, Uncounted};
    if (IsSharedPunctuation(c)) return {script, 2};
    switch (language.Of(c)) {
        case Membership::Core:
            return {script, 2};
        case Membership::Auxiliary:
            return {script, 1};
        case Membership::None:
            break;
    }
    return {script, 0};
}

// The mean worth of the units, a clash with a neighbour counting as broken.
// Each unit is looked at once; the edges have no neighbour (Script::None
// clashes with nothing).
template <class UnitAt>
std::optional<double> MeanWorth(std::size_t count, UnitAt unitAt) {
    long halfPoints = 0;
    std::size_t counted = 0;
    Script before = Script::None;
    Unit unit = count > 0 ? unitAt(0) : Unit{Script::None, Uncounted};
    for (std::size_t i = 0; i < count; ++i) {
        const Unit next = i + 1 < count ? unitAt(i + 1) : Unit{Script::None, Uncounted};
        const bool clash = Clash(unit.script, before) || Clash(unit.script, next.script);
        const bool isCounted = unit.worth != Uncounted;
        const int worth = unit.worth == Broken || clash ? Broken : unit.worth;
        halfPoints += isCounted ? worth : 0;
        counted += isCounted ? 1 : 0;
        before = unit.script;
        unit = next;
    }
    if (counted == 0) return std::nullopt;
    return static_cast<double>(halfPoints) / 2 / static_cast<double>(counted);
}

std::optional<double> SingleBytePlausibility(std::string_view bytes, const std::array<char16_t, 256>& table,
                                             const ExemplarSet& language) {
    // 256 judgements instead of one per byte.
    std::array<Unit, 256> byByte;
    for (unsigned b = 0; b < 256; ++b) byByte[b] = Judge(table[b], false, language);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    return MeanWorth(bytes.size(), [&](std::size_t i) { return byByte[in[i]]; });
}

// Windows' framing, as the decoder does it; a lead byte cut off by the end
// of the sample is left out rather than counted as broken.
std::vector<Unit> JudgeDoubleByte(std::string_view bytes, const ansi::PageSpec& page,
                                  const ExemplarSet& language) {
    const ansi::DoubleBytePage& tables = ansi::WindowsDoubleByteTables(page);
    const std::uint16_t ownDefault = ansi::EncodeTable(page)[page.defaultChar];
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<Unit> units;
    units.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = in[i];
        if (!tables.isLead[b]) {
            const char16_t c = (*tables.single)[b];
            units.push_back(Judge(c, c == page.defaultChar && b != ownDefault, language));
            ++i;
        } else if (i + 1 == bytes.size()) {
            break;
        } else if (in[i + 1] == 0) {
            units.push_back(Judge(page.defaultChar, true, language));
            ++i;
        } else {
            const std::uint16_t pair = static_cast<std::uint16_t>(b << 8 | in[i + 1]);
            const char16_t c = tables.Pair(b, in[i + 1]);
            units.push_back(Judge(c, c == page.defaultChar && pair != ownDefault, language));
            i += 2;
        }
    }
    return units;
}

}  // namespace

std::optional<double> Plausibility(std::string_view bytes, CodePage codePage, const ExemplarSet& language) {
    // Everything before the first byte >= 0x80 is ASCII in every legacy page,
    // and a double-byte sequence cannot start earlier.
    const std::size_t start = FirstNonAscii(bytes);
    if (start == bytes.size()) return std::nullopt;
    // From the ASCII byte before it, a letter that a clash may involve.
    const std::string_view sample = bytes.substr(start > 0 ? start - 1 : 0, PlausibilitySampleBytes);

    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page) return std::nullopt;
    if (!page->IsDoubleByte()) return SingleBytePlausibility(sample, *SingleByteTable(codePage), language);
    const std::vector<Unit> units = JudgeDoubleByte(sample, *page, language);
    return MeanWorth(units.size(), [&](std::size_t i) { return units[i]; });
}

}  // namespace ondrel
