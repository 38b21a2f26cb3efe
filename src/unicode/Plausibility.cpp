#include "unicode/Plausibility.h"

#include <vector>

#include "unicode/AnsiCodePage.h"
#include "unicode/Utf8.h"
#include "unicode/ansi/EncodeTable.h"
#include "unicode/ansi/PageTables.h"

namespace ondrel {
namespace {

// One decoded unit and whether it stands for bytes the page cannot read.
struct Unit {
    char16_t c;
    bool broken;
};

bool IsUndefined(char16_t c) {
    // Windows decodes the bytes a page leaves out to C1 controls or private use.
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c == 0xFFFD;
}

std::vector<Unit> DecodeSingleByte(std::string_view bytes, const std::array<char16_t, 256>& table) {
    std::vector<Unit> units;
    units.reserve(bytes.size());
    for (const char b : bytes) {
        const char16_t c = table[static_cast<unsigned char>(b)];
        units.push_back({c, IsUndefined(c)});
    }
    return units;
}

// Windows' framing, as the decoder does it; a lead byte cut off by the end
// of the sample is left out rather than counted as broken.
std::vector<Unit> DecodeDoubleByte(std::string_view bytes, const ansi::PageSpec& page) {
    const ansi::DoubleByteTables& tables = ansi::WindowsDoubleByteTables(page);
    const std::uint16_t ownDefault = ansi::EncodeTable(page)[page.defaultChar];
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<Unit> units;
    units.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = in[i];
        if (!tables.isLead[b]) {
            const char16_t c = tables.single[b];
            units.push_back({c, IsUndefined(c) || (c == page.defaultChar && b != ownDefault)});
            ++i;
        } else if (i + 1 == bytes.size()) {
            break;
        } else if (in[i + 1] == 0) {
            units.push_back({page.defaultChar, true});
            ++i;
        } else {
            const std::uint16_t pair = static_cast<std::uint16_t>(b << 8 | in[i + 1]);
            const char16_t c = tables.pairs[pair];
            units.push_back({c, IsUndefined(c) || (c == page.defaultChar && pair != ownDefault)});
            i += 2;
        }
    }
    return units;
}

enum class Script { None, Latin, Mark, Other };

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

bool Clash(Script a, Script b) {
    return (a == Script::Latin && b == Script::Other) || (a == Script::Other && b == Script::Latin);
}

// Punctuation that Latin, Cyrillic and Greek text alike may hold, and that
// most single-byte pages place on the same bytes: plausible in any language.
bool IsSharedPunctuation(char16_t c) {
    return c == 0xA0 || c == 0xAB || c == 0xBB || (c >= 0x2010 && c <= 0x2027) || c == 0x2030 ||
           c == 0x2039 || c == 0x203A || c == 0x20AC || c == 0x2122 || c == 0x266A || c == 0x266B;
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
    const std::vector<Unit> units = page->IsDoubleByte()
                                        ? DecodeDoubleByte(sample, *page)
                                        : DecodeSingleByte(sample, *SingleByteTable(codePage));

    double sum = 0;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto [c, broken] = units[i];
        if (c < 0x80 && !broken) continue;
        ++counted;
        if (broken) {
            sum -= 1;
            continue;
        }
        const Script script = ScriptOf(c);
        const bool clash = (i > 0 && Clash(script, ScriptOf(units[i - 1].c))) ||
                           (i + 1 < units.size() && Clash(script, ScriptOf(units[i + 1].c)));
        if (clash) {
            sum -= 1;
            continue;
        }
        if (IsSharedPunctuation(c)) {
            sum += 1;
            continue;
        }
        switch (language.Of(c)) {
            case Membership::Core:
                sum += 1;
                break;
            case Membership::Auxiliary:
                sum += 0.5;
                break;
            case Membership::None:
                break;
        }
    }
    if (counted == 0) return std::nullopt;
    return sum / static_cast<double>(counted);
}

}  // namespace ondrel
