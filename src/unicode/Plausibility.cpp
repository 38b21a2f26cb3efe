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

// What a character beyond ASCII is worth to a language, in half points.
int WorthBeyondAscii(char16_t c, const TextLanguage& language) {
    if (IsUndefined(c)) return Broken;
    if (IsSharedPunctuation(c)) return 2;
    switch (language.exemplars.Of(c)) {
        case Membership::Core:
            return 2;
        case Membership::Auxiliary:
            return 1;
        case Membership::None:
            break;
    }
    return 0;
}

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

// Windows' framing, as the decoder does it; a lead byte cut off by the end
// of the sample is left out rather than counted as broken.
std::vector<Unit> JudgeDoubleByte(std::string_view bytes, const ansi::PageSpec& page, const TextLanguage& language) {
    const ansi::DoubleBytePage& tables = ansi::WindowsDoubleByteTables(page);
    const std::uint16_t ownDefault = ansi::EncodeTable(page)[page.defaultChar];
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<Unit> units;
    units.reserve(bytes.size());
    // The single bytes, judged once each.
    std::array<Unit, 256> singles;
    std::array<bool, 256> judged{};
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = in[i];
        if (!tables.isLead[b]) {
            if (!judged[b]) {
                const char16_t c = (*tables.single)[b];
                singles[b] = Judge(c, c == page.defaultChar && b != ownDefault, language);
                judged[b] = true;
            }
            units.push_back(singles[b]);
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

// A language of another script has one of its first letters among its own.
bool WritesLatin(const ExemplarSet& exemplars) {
    for (const char16_t c : {u'\u0430', u'\u03B1', u'\u05D0', u'\u0627', u'\u0E01', u'\u0561'})
        if (exemplars.Of(c) == Membership::Core) return false;
    return true;
}

}  // namespace

std::optional<TextLanguage> TextLanguageForLocale(std::string_view windowsLocaleName) {
    const auto exemplars = ExemplarsForLocale(windowsLocaleName);
    if (!exemplars) return std::nullopt;
    const bool ideographic = exemplars->Of(u'\u4E00') == Membership::Core || exemplars->Of(u'\uAC00') == Membership::Core ||
                             exemplars->Of(u'\u3042') == Membership::Core;
    const auto pairs = LetterPairsForLocale(windowsLocaleName);
    const auto own = pairs ? ExemplarsForLocale(pairs->Tag()) : std::nullopt;
    return TextLanguage{*exemplars, pairs, !ideographic && WritesLatin(*exemplars), !ideographic,
                        own && own->SameAs(*exemplars)};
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

// Bytes of the sample by what they are in one page, whatever the language.
struct PageReading::Tallies {
    static constexpr unsigned Edge = 256;  // a word's start or end, in a pair

    std::array<std::uint32_t, 256> plain{};    // characters as they are
    std::array<std::uint32_t, 256> glued{};    // signs between two letters
    std::array<std::uint32_t, 256> badCase{};  // characters of a word with a capital after a small letter
    std::uint32_t clashes = 0;                 // letters or marks next to another script's
    std::size_t letters = 0;                   // letters beyond ASCII
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;  // (before * 257 + after, count)
    std::array<bool, 256> present{};
    std::array<bool, 256> letter{};
};

namespace {

// The language-free part of a unit, as the tallies need it.
Unit Shape(char16_t c) {
    const CharInfo info = InfoOf(c);
    Unit unit;
    unit.script = ScriptOf(c);
    unit.upper = info.kind == LetterKind::Upper;
    unit.lower = info.kind == LetterKind::Lower;
    unit.beyondAscii = c >= 0x80;
    const bool letter = unit.upper || unit.lower || info.kind == LetterKind::Uncased;
    unit.role = letter                            ? Role::Letter
                : info.kind == LetterKind::Mark   ? Role::Mark
                : (info.kind == LetterKind::Symbol || info.kind == LetterKind::Digit) && c >= 0x80 &&
                        !IsSharedPunctuation(c) && !IsUndefined(c)
                    ? Role::Sign
                    : Role::Other;
    return unit;
}

// Counts of letter pairs by their two bytes, in a small open table of
// room for twice as many pairs as the text has bytes.
class PairCounts {
public:
    explicit PairCounts(std::size_t bytes) {
        while (size_ < 2 * bytes && size_ < MaxSize) size_ *= 2, ++bits_;
        keys_.assign(size_, Empty);
        counts_.assign(size_, 0);
    }
    void Add(std::uint32_t key) {
        std::uint32_t slot = (key * 2654435761u) >> (32 - bits_);
        while (keys_[slot] != Empty && keys_[slot] != key) slot = (slot + 1) & (size_ - 1);
        if (keys_[slot] == Empty) {
            if (used_.size() * 2 >= size_) return;  // full enough: the sample is large enough
            keys_[slot] = key;
            used_.push_back(slot);
        }
        ++counts_[slot];
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Take() const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        out.reserve(used_.size());
        for (const std::uint32_t slot : used_) out.emplace_back(keys_[slot], counts_[slot]);
        return out;
    }

private:
    static constexpr std::uint32_t MaxSize = 1u << 12;
    static constexpr std::uint32_t Empty = ~0u;
    std::uint32_t size_ = 64;
    unsigned bits_ = 6;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> used_;
};

}  // namespace

PageReading::PageReading(const LegacySample& sample, CodePage codePage) : sample_(&sample), codePage_(codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page || page->IsDoubleByte() || !sample.HasBeyondAscii()) return;
    const auto& table = *SingleByteTable(codePage);
    tallies_ = std::make_unique<Tallies>();
    Tallies& t = *tallies_;
    const std::string_view text = sample.Compact();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());

    std::array<Unit, 256> shapes;
    for (std::size_t i = 0; i < text.size(); ++i) t.present[in[i]] = true;
    for (unsigned b = 0; b < 256; ++b)
        if (t.present[b]) {
            shapes[b] = Shape(table[b]);
            t.letter[b] = shapes[b].role == Role::Letter;
        }

    PairCounts pairs(text.size());
    // The current word: its characters' bytes (to move them to badCase),
    // whether it has a capital after a small letter, its last letter.
    // Bytes of the current word, with 0x100 added where the unit clashes.
    std::vector<unsigned> word;
    word.reserve(64);
    bool badCase = false;
    std::size_t wordLetters = 0;
    int lastLetter = -1;
    auto endWord = [&] {
        if (lastLetter >= 0 && shapes[lastLetter].beyondAscii) pairs.Add(static_cast<std::uint32_t>(lastLetter) * 257 + Tallies::Edge);
        const bool broken = badCase && wordLetters >= 4;
        for (const unsigned entry : word) {
            if (entry >= 0x100) ++t.clashes;
            else ++(broken ? t.badCase : t.plain)[entry];
        }
        word.clear();
        badCase = false;
        wordLetters = 0;
        lastLetter = -1;
    };
    const Unit none;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Unit& unit = shapes[in[i]];
        const Unit& before = i > 0 ? shapes[in[i - 1]] : none;
        const Unit& next = i + 1 < text.size() ? shapes[in[i + 1]] : none;
        if (unit.role == Role::Letter) {
            const Unit& last = lastLetter >= 0 ? shapes[lastLetter] : none;
            if (unit.beyondAscii || last.beyondAscii)
                pairs.Add((lastLetter >= 0 ? static_cast<std::uint32_t>(lastLetter) : Tallies::Edge) * 257 + in[i]);
            badCase = badCase || (unit.upper && lastLetter >= 0 && last.lower && (unit.beyondAscii || last.beyondAscii));
            t.letters += unit.beyondAscii;
            ++wordLetters;
            const bool clash = Clashing(unit.script, before.script) || Clashing(unit.script, next.script);
            word.push_back(in[i] | (clash ? 0x100u : 0u));
            lastLetter = in[i];
        } else if (unit.role == Role::Mark) {
            word.push_back(in[i] | (Clashing(unit.script, before.script) ? 0x100u : 0u));
        } else {
            endWord();
            const bool glued = unit.role == Role::Sign && before.role == Role::Letter && next.role == Role::Letter;
            ++(glued ? t.glued : t.plain)[in[i]];
        }
    }
    endWord();
    t.pairs = pairs.Take();
}

PageReading::~PageReading() = default;
PageReading::PageReading(PageReading&&) noexcept = default;
PageReading& PageReading::operator=(PageReading&&) noexcept = default;

std::optional<Evidence> PageReading::For(const TextLanguage& language) const {
    if (!sample_->HasBeyondAscii()) return std::nullopt;
    const ansi::PageSpec* page = ansi::FindPage(codePage_);
    if (!page) return std::nullopt;
    if (!tallies_) {
        const std::vector<Unit> units = JudgeDoubleByte(sample_->Raw(), *page, language);
        return Score(units.size(), [&](std::size_t i) { return units[i]; }, language);
    }
    const Tallies& t = *tallies_;
    const auto& table = *SingleByteTable(codePage_);
    long halfPoints = -2L * t.clashes;
    std::size_t counted = t.clashes;
    std::array<std::uint8_t, 257> index{};
    index[Tallies::Edge] = LetterPairModel::Edge;
    // The language's own page has its bytes' worth tabled.
    const bool tabled = language.tabled && language.pairs->CodePage() == codePage_;
    for (unsigned b = 0; b < 256; ++b) {
        if (!t.present[b]) continue;
        const char16_t c = table[b];
        int worth;
        if (c < 0x80) {
            if (t.letter[b] && language.pairs) index[b] = language.pairs->IndexOf(c);
            // Latin words in a text of another script are no evidence for it.
            worth = t.letter[b] && !language.latin ? 0 : Uncounted;
        } else if (tabled) {
            index[b] = language.pairs->HighByteIndex(static_cast<unsigned char>(b));
            // Core, auxiliary and other characters are worth 2, 1 and 0.
            worth = IsUndefined(c)             ? Broken
                    : IsSharedPunctuation(c)   ? 2
                                               : static_cast<int>(language.pairs->HighByteMembership(static_cast<unsigned char>(b)));
        } else {
            if (t.letter[b] && language.pairs) index[b] = language.pairs->IndexOf(c);
            worth = WorthBeyondAscii(c, language);
        }
        if (worth == Uncounted) continue;
        halfPoints += static_cast<long>(t.plain[b]) * worth;
        // A sign the language writes may stand inside a word (Catalan's "l·l").
        halfPoints += static_cast<long>(t.glued[b]) * (worth > 0 ? worth : Broken);
        halfPoints += static_cast<long>(t.badCase[b]) * Broken;
        counted += t.plain[b] + t.glued[b] + t.badCase[b];
    }
    if (counted == 0) return std::nullopt;
    Evidence evidence{static_cast<double>(halfPoints) / 2 / static_cast<double>(counted), std::nullopt, t.letters,
                      language.alphabetic ? Evidence::WithoutPairs : 0.0};
    if (language.pairs && !t.pairs.empty()) {
        long pairPoints = 0;
        std::size_t pairCount = 0;
        for (const auto& [key, count] : t.pairs) {
            pairPoints += static_cast<long>(count) * language.pairs->Worth(index[key / 257], index[key % 257]);
            pairCount += count;
        }
        evidence.pairs = static_cast<double>(pairPoints) / 2 / static_cast<double>(pairCount);
    }
    return evidence;
}

std::optional<Evidence> Plausibility(const LegacySample& sample, CodePage codePage, const TextLanguage& language) {
    return PageReading(sample, codePage).For(language);
}

std::optional<Evidence> Plausibility(std::string_view bytes, CodePage codePage, const TextLanguage& language) {
    return Plausibility(LegacySample(bytes), codePage, language);
}

}  // namespace ondrel
