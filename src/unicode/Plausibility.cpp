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
constexpr bool Clash(Script a, Script b) {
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
    Script script = Script::None;
    Role role = Role::Other;
    bool upper = false;
    bool lower = false;
    bool beyondAscii = false;
    signed char worth = Uncounted;
    std::uint8_t pairIndex = LetterPairModel::Edge;  // in the language's letter pairs, for a letter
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

// Two neighbours of different scripts, as a table: asked for every letter.
struct ClashTable {
    static constexpr unsigned Scripts = static_cast<unsigned>(Script::Han) + 1;
    bool clash[Scripts][Scripts];
    constexpr ClashTable() : clash() {
        for (unsigned a = 0; a < Scripts; ++a)
            for (unsigned b = 0; b < Scripts; ++b) clash[a][b] = Clash(static_cast<Script>(a), static_cast<Script>(b));
    }
};
constexpr ClashTable Clashes;

bool Clashing(Script a, Script b) {
    return Clashes.clash[static_cast<unsigned>(a)][static_cast<unsigned>(b)];
}

// The sums of a text's evidence, kept word by word: a capital after a small
// letter makes every character of a word of four letters or more count as
// broken ("ЗбЪСИнЙ"; "ГиБ" and "кВт" are words). Letter pairs count where
// one of the two is beyond ASCII: those are what differ from page to page.
class Tally {
public:
    explicit Tally(const LetterPairModel* pairs) : pairs_(pairs) {}

    void Sign(int worth) {
        if (worth == Uncounted) return;
        halfPoints_ += worth;
        ++counted_;
    }
    void Letter(const Unit& unit, bool clash) {
        if (pairs_ && (unit.beyondAscii || last_.beyondAscii)) AddPair(inWord_ ? last_.pairIndex : LetterPairModel::Edge, unit.pairIndex);
        badCase_ = badCase_ || (unit.upper && inWord_ && last_.lower && (unit.beyondAscii || last_.beyondAscii));
        letters_ += unit.beyondAscii;
        ++wordLetters_;
        Count(clash ? Broken : unit.worth);
        last_ = unit;
        inWord_ = true;
    }
    void Mark(const Unit& unit, bool clash) { Count(clash ? Broken : unit.worth); }
    void EndWord() {
        if (!inWord_ && wordCounted_ == 0) return;
        if (inWord_ && pairs_ && last_.beyondAscii) AddPair(last_.pairIndex, LetterPairModel::Edge);
        halfPoints_ += badCase_ && wordLetters_ >= 4 ? Broken * static_cast<long>(wordCounted_) : wordPoints_;
        counted_ += wordCounted_;
        wordPoints_ = 0;
        wordCounted_ = 0;
        wordLetters_ = 0;
        badCase_ = false;
        inWord_ = false;
        last_ = Unit{};
    }
    bool InWord() const { return inWord_; }

    std::optional<Evidence> Result(const TextLanguage& language) const {
        if (counted_ == 0) return std::nullopt;
        Evidence evidence{static_cast<double>(halfPoints_) / 2 / static_cast<double>(counted_), std::nullopt, letters_,
                          language.alphabetic ? Evidence::WithoutPairs : 0.0};
        if (pairCount_ > 0) evidence.pairs = static_cast<double>(pairPoints_) / 2 / static_cast<double>(pairCount_);
        return evidence;
    }

private:
    void Count(int worth) {
        if (worth == Uncounted) return;
        wordPoints_ += worth;
        ++wordCounted_;
    }
    void AddPair(std::uint8_t before, std::uint8_t after) {
        pairPoints_ += pairs_->Worth(before, after);
        ++pairCount_;
    }

    const LetterPairModel* pairs_;
    long halfPoints_ = 0;
    std::size_t counted_ = 0;
    long pairPoints_ = 0;
    std::size_t pairCount_ = 0;
    std::size_t letters_ = 0;
    long wordPoints_ = 0;
    std::size_t wordCounted_ = 0;
    std::size_t wordLetters_ = 0;
    bool badCase_ = false;
    bool inWord_ = false;
    Unit last_{};  // the word's last letter
};

template <class UnitAt>
std::optional<Evidence> Score(std::size_t count, UnitAt unitAt, const TextLanguage& language) {
    Tally tally(language.pairs ? &*language.pairs : nullptr);
    Unit before{};  // the unit before, marks included
    Unit unit = count > 0 ? unitAt(0) : Unit{};
    for (std::size_t i = 0; i < count; ++i) {
        const Unit next = i + 1 < count ? unitAt(i + 1) : Unit{};
        if (unit.role == Role::Letter) {
            tally.Letter(unit, Clashing(unit.script, before.script) || Clashing(unit.script, next.script));
        } else if (unit.role == Role::Mark) {
            tally.Mark(unit, Clashing(unit.script, before.script));
        } else {
            tally.EndWord();
            const bool glued = unit.role == Role::Sign && before.role == Role::Letter && next.role == Role::Letter;
            tally.Sign(glued ? Broken : unit.worth);
        }
        before = unit;
        unit = next;
    }
    tally.EndWord();
    return tally.Result(language);
}

std::optional<Evidence> SingleBytePlausibility(std::string_view bytes, const std::array<char16_t, 256>& table,
                                             const TextLanguage& language) {
    // One judgement for each byte value the sample has, not one per byte.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::array<bool, 256> present{};
    for (std::size_t i = 0; i < bytes.size(); ++i) present[in[i]] = true;
    std::array<Unit, 256> byByte;
    for (unsigned b = 0; b < 256; ++b)
        if (present[b]) byByte[b] = Judge(table[b], false, language);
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

LegacySample::LegacySample(std::string_view bytes, std::size_t size) {
    const std::size_t start = FirstNonAscii(bytes);
    if (start == bytes.size()) return;
    // From the start of the word it falls in, for the letters before it.
    std::size_t from = start;
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    while (from > 0 && start - from < 32 && isLetter(bytes[from - 1])) --from;
    if (from > 0) --from;
    raw_ = bytes.substr(from, size);
    compact_.resize(raw_.size());
    char* out = compact_.data();
    bool inRun = false;
    for (const char c : raw_) {
        const bool plain = static_cast<unsigned char>(c) < 0x80 && !isLetter(c);
        *out = plain ? ' ' : c;
        out += !(plain && inRun);
        inRun = plain;
    }
    compact_.resize(static_cast<std::size_t>(out - compact_.data()));
}

std::optional<Evidence> Plausibility(const LegacySample& sample, CodePage codePage, const TextLanguage& language) {
    if (!sample.HasBeyondAscii()) return std::nullopt;
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page) return std::nullopt;
    if (!page->IsDoubleByte()) return SingleBytePlausibility(sample.Compact(), *SingleByteTable(codePage), language);
    const std::vector<Unit> units = JudgeDoubleByte(sample.Raw(), *page, language);
    return Score(units.size(), [&](std::size_t i) { return units[i]; }, language);
}

std::optional<Evidence> Plausibility(std::string_view bytes, CodePage codePage, const TextLanguage& language) {
    return Plausibility(LegacySample(bytes), codePage, language);
}

}  // namespace ondrel
