#include "unicode/Plausibility.h"

#include <array>
#include <vector>

#include "unicode/AnsiCodePage.h"
#include "unicode/Utf8.h"
#include "unicode/ansi/PageTables.h"

namespace ondrel {
namespace {

enum class Script : unsigned char { None, Inherited, Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic, Thai, Hangul, Kana, Han };

// Enough of the scripts to tell apart the alphabets and syllabaries that
// legacy pages carry.
Script ScriptOf(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return Script::Latin;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Script::None;
    if (c <= 0x024F || (c >= 0x1E00 && c <= 0x1EFF)) return Script::Latin;
    if (c >= 0x0300 && c <= 0x036F) return Script::Inherited;
    if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF)) return Script::Greek;
    if (c >= 0x0400 && c <= 0x052F) return Script::Cyrillic;
    if (c >= 0x0530 && c <= 0x058F) return Script::Armenian;
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return Script::Hebrew;
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Script::Arabic;
    if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
        return Script::Hangul;
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Script::Kana;
    if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)) return Script::Han;
    return Script::None;
}

// Two neighbours that no writing puts in one word; ideographs go with kana
// and with Hangul, and a combining mark with anything.
bool Clash(Script a, Script b) {
    if (a == b || a <= Script::Inherited || b <= Script::Inherited) return false;
    const bool ideographic = a >= Script::Hangul && b >= Script::Hangul;
    return !(ideographic && (a == Script::Han || b == Script::Han));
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

enum class Role : unsigned char { Other, Letter, Mark, Sign };

struct Unit {
    Script script;
    Role role;
    bool upper;
    bool lower;
    bool beyondAscii;
    signed char worth;
    std::uint8_t pairIndex;  // in the language's letter pairs, for a letter
};

Unit Judge(char16_t c, bool broken, const TextLanguage& language) {
    const CharInfo info = InfoOf(c);
    Unit unit{ScriptOf(c), Role::Other, info.kind == LetterKind::Upper, info.kind == LetterKind::Lower, c >= 0x80,
              Uncounted, LetterPairModel::Edge};
    const bool letter = info.kind == LetterKind::Upper || info.kind == LetterKind::Lower || info.kind == LetterKind::Uncased;
    unit.role = letter                            ? Role::Letter
                : info.kind == LetterKind::Mark   ? Role::Mark
                : info.kind == LetterKind::Symbol || info.kind == LetterKind::Digit ? Role::Sign
                                                  : Role::Other;
    if (letter && language.pairs) unit.pairIndex = language.pairs->IndexOf(c);
    if (broken || IsUndefined(c)) {
        unit.worth = Broken;
    } else if (c < 0x80) {
        // Latin words in a text of another script are no evidence for it.
        unit.worth = letter && !language.latin ? 0 : Uncounted;
        if (unit.role == Role::Sign) unit.role = Role::Other;
    } else if (IsSharedPunctuation(c)) {
        unit.worth = 2;
        unit.role = Role::Other;
    } else {
        switch (language.exemplars.Of(c)) {
            case Membership::Core:
                unit.worth = 2;
                break;
            case Membership::Auxiliary:
                unit.worth = 1;
                break;
            case Membership::None:
                unit.worth = 0;
                break;
        }
        // A sign the language writes may stand inside a word (Catalan's "l·l").
        if (unit.role == Role::Sign && unit.worth > 0) unit.role = Role::Other;
    }
    return unit;
}

// Half points of a letter pair: often met (+2), hardly ever (-2), or
// between. A level of 149 is a pair of every 2^13.25, about one in ten
// thousand; one of 140, of every 2^14.4, is a handful of words in a list.
constexpr std::uint8_t CommonPair = 149;
constexpr std::uint8_t RarePair = 140;

int PairWorth(const LetterPairModel& model, std::uint8_t before, std::uint8_t after) {
    if (before == LetterPairModel::Foreign || after == LetterPairModel::Foreign) return -2;
    const std::uint8_t level = model.Level(before, after);
    return level < RarePair ? -2 : level >= CommonPair ? 2 : 0;
}

template <class UnitAt>
std::optional<Evidence> Score(std::size_t count, UnitAt unitAt, const TextLanguage& language) {
    long halfPoints = 0;
    std::size_t counted = 0;
    long pairPoints = 0;
    std::size_t pairs = 0;
    std::size_t letters = 0;

    // A word's worth is added at its end: a capital after a small letter
    // makes every character of a word of four letters or more count as
    // broken ("ЗбЪСИнЙ"; "ГиБ" and "кВт" are words).
    // Its letter pairs count where one of the two is beyond ASCII: those
    // are what differ from page to page.
    long wordPoints = 0;
    std::size_t wordCounted = 0;
    bool badCase = false;
    std::size_t wordLetters = 0;
    long wordPairPoints = 0;
    std::size_t wordPairs = 0;
    const Unit none{Script::None, Role::Other, false, false, false, Uncounted, LetterPairModel::Edge};
    const Unit& Edge = none;  // a word's start or end
    Unit letterBefore = none;  // the last letter of the current word
    bool inWord = false;
    auto pair = [&](const Unit& before, const Unit& after) {
        if (!language.pairs || !(before.beyondAscii || after.beyondAscii)) return;
        wordPairPoints += PairWorth(*language.pairs, before.pairIndex, after.pairIndex);
        ++wordPairs;
    };
    auto endWord = [&] {
        if (inWord) pair(letterBefore, Edge);
        const bool broken = badCase && wordLetters >= 4;
        halfPoints += broken ? Broken * static_cast<long>(wordCounted) : wordPoints;
        counted += wordCounted;
        pairPoints += wordPairPoints;
        pairs += wordPairs;
        wordPoints = 0;
        wordCounted = 0;
        wordLetters = 0;
        badCase = false;
        wordPairPoints = 0;
        wordPairs = 0;
        inWord = false;
    };

    Unit before = none;  // the unit before, marks included
    Unit unit = count > 0 ? unitAt(0) : none;
    for (std::size_t i = 0; i < count; ++i) {
        const Unit next = i + 1 < count ? unitAt(i + 1) : none;
        int worth = unit.worth;
        const bool ofWord = unit.role == Role::Letter || unit.role == Role::Mark;
        if (ofWord) {
            const bool clash = Clash(unit.script, before.script) ||
                               (unit.role == Role::Letter && Clash(unit.script, next.script));
            if (clash) worth = Broken;
            badCase = badCase || (unit.upper && inWord && letterBefore.lower &&
                                  (unit.beyondAscii || letterBefore.beyondAscii));
        } else if (unit.role == Role::Sign && before.role == Role::Letter && next.role == Role::Letter) {
            worth = Broken;
        }

        if (unit.role == Role::Letter) {
            letters += unit.beyondAscii ? 1 : 0;
            ++wordLetters;
            pair(inWord ? letterBefore : Edge, unit);
            letterBefore = unit;
            inWord = true;
        } else if (!ofWord && inWord) {
            endWord();
        }
        if (worth != Uncounted) {
            (ofWord ? wordPoints : halfPoints) += worth;
            ++(ofWord ? wordCounted : counted);
        }
        before = unit;
        unit = next;
    }
    endWord();
    if (counted == 0) return std::nullopt;
    Evidence evidence{static_cast<double>(halfPoints) / 2 / static_cast<double>(counted), std::nullopt, letters,
                      language.alphabetic ? Evidence::WithoutPairs : 0.0};
    if (pairs > 0) evidence.pairs = static_cast<double>(pairPoints) / 2 / static_cast<double>(pairs);
    return evidence;
}

std::optional<Evidence> SingleBytePlausibility(std::string_view bytes, const std::array<char16_t, 256>& table,
                                             const TextLanguage& language) {
    // 256 judgements instead of one per byte.
    std::array<Unit, 256> byByte;
    for (unsigned b = 0; b < 256; ++b) byByte[b] = Judge(table[b], false, language);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    return Score(bytes.size(), [&](std::size_t i) { return byByte[in[i]]; }, language);
}

// Windows' framing, as the decoder does it; a lead byte cut off by the end
// of the sample is left out rather than counted as broken.
std::vector<Unit> JudgeDoubleByte(std::string_view bytes, const ansi::PageSpec& page, const TextLanguage& language) {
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

// A language of another script has letters of it among its own.
bool WritesLatin(const ExemplarSet& exemplars) {
    for (const char16_t c : {u'\u0430', u'\u03B1', u'\u05D0', u'\u0627', u'\u0E01', u'\u3042', u'\u4E00', u'\uAC00',
                             u'\u0561', u'\u05D1', u'\u0628', u'\u0E02', u'\u4E8C', u'\u0431', u'\u03B2'})
        if (exemplars.Of(c) == Membership::Core) return false;
    return true;
}

}  // namespace

std::optional<TextLanguage> TextLanguageForLocale(std::string_view windowsLocaleName) {
    const auto exemplars = ExemplarsForLocale(windowsLocaleName);
    if (!exemplars) return std::nullopt;
    const bool ideographic = exemplars->Of(u'\u4E00') == Membership::Core || exemplars->Of(u'\uAC00') == Membership::Core ||
                             exemplars->Of(u'\u3042') == Membership::Core;
    return TextLanguage{*exemplars, LetterPairsForLocale(windowsLocaleName), WritesLatin(*exemplars), !ideographic};
}

std::optional<Evidence> Plausibility(std::string_view bytes, CodePage codePage, const TextLanguage& language) {
    // Everything before the first byte >= 0x80 is ASCII in every legacy page,
    // and a double-byte sequence cannot start earlier.
    const std::size_t start = FirstNonAscii(bytes);
    if (start == bytes.size()) return std::nullopt;
    // From the start of the word it falls in, for the letters before it.
    std::size_t from = start;
    while (from > 0 && start - from < 32 && InfoOf(static_cast<unsigned char>(bytes[from - 1])).kind >= LetterKind::Upper)
        --from;
    if (from > 0) --from;
    const std::string_view sample = bytes.substr(from, PlausibilitySampleBytes);

    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page) return std::nullopt;
    if (!page->IsDoubleByte()) return SingleBytePlausibility(sample, *SingleByteTable(codePage), language);
    const std::vector<Unit> units = JudgeDoubleByte(sample, *page, language);
    return Score(units.size(), [&](std::size_t i) { return units[i]; }, language);
}

}  // namespace ondrel
