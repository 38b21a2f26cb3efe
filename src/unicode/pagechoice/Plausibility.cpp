#include "Plausibility.h"

#include <algorithm>
#include <array>
#include <vector>

#include "AnsiCodePage.h"
#include "PageTables.h"
#include "Utf8.h"

namespace ondrel {
namespace {

// clang-format off
enum class Script : unsigned char { None, Inherited, Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic, Thai, Hangul, Kana, Han };
// clang-format on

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

// What one character is worth to a language, in half points; ASCII is not
// counted.
constexpr int Uncounted = 100;
constexpr int Broken = -2;

enum class Role : unsigned char { Other, Letter, Mark, Sign };

// The scripts each script clashes with, as bits: asked for every letter.
constexpr std::array<std::uint16_t, static_cast<unsigned>(Script::Han) + 1> ClashMasks = [] {
    std::array<std::uint16_t, static_cast<unsigned>(Script::Han) + 1> masks{};
    for (unsigned a = 0; a < masks.size(); ++a)
        for (unsigned b = 0; b < masks.size(); ++b)
            if (Clash(static_cast<Script>(a), static_cast<Script>(b)))
                masks[a] |= static_cast<std::uint16_t>(1u << b);
    return masks;
}();

// What a character is whatever the language. Its script is a bit, and the
// scripts it may not stand beside in a word a mask of them.
struct Unit {
    std::uint16_t script = 0;
    std::uint16_t clashesWith = 0;
    Role role = Role::Other;
    bool upper = false;
    bool lower = false;
    bool beyondAscii = false;
};

bool Clashing(const Unit& unit, const Unit& neighbour) {
    return (unit.clashesWith & neighbour.script) != 0;
}

Unit Shape(char16_t c) {
    const CharInfo info = InfoOf(c);
    Unit unit;
    const Script script = ScriptOf(c);
    unit.script = static_cast<std::uint16_t>(1u << static_cast<unsigned>(script));
    unit.clashesWith = ClashMasks[static_cast<unsigned>(script)];
    unit.upper = info.kind == LetterKind::Upper;
    unit.lower = info.kind == LetterKind::Lower;
    unit.beyondAscii = c >= 0x80;
    const bool letter = unit.upper || unit.lower || info.kind == LetterKind::Uncased;
    const bool sign = (info.kind == LetterKind::Symbol || info.kind == LetterKind::Digit) && c >= 0x80 &&
                      !IsSharedPunctuation(c) && !IsUndefined(c);
    unit.role = letter                          ? Role::Letter
                : info.kind == LetterKind::Mark ? Role::Mark
                : sign                          ? Role::Sign
                                                : Role::Other;
    return unit;
}

// What a letter or sign beyond ASCII that the legacy pages do not share is
// worth to a language, in half points.
int ExemplarWorth(char16_t c, const TextLanguage& language) {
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

// A language of another script has one of its first letters among its own.
bool WritesLatin(const ExemplarSet& exemplars) {
    for (const char16_t c : {u'\u0430', u'\u03B1', u'\u05D0', u'\u0627', u'\u0E01', u'\u0561'})
        if (exemplars.Of(c) == Membership::Core) return false;
    return true;
}

}  // namespace

std::optional<TextLanguage> TextLanguageOfModel(const LetterPairModel& model) {
    const auto exemplars = ExemplarsForLocale(model.Tag());
    if (!exemplars) return std::nullopt;
    return TextLanguage{*exemplars, model, model.WritesAsciiLetters(), true, true};
}

std::optional<TextLanguage> TextLanguageForLocale(std::string_view windowsLocaleName) {
    const auto exemplars = ExemplarsForLocale(windowsLocaleName);
    if (!exemplars) return std::nullopt;
    if (const auto pairs = LetterPairsForLocale(windowsLocaleName)) {
        // Its letters are an alphabet's, and whether Latin the alphabet says.
        const auto own = pairs->Tag() == windowsLocaleName ? exemplars : ExemplarsForLocale(pairs->Tag());
        return TextLanguage{*exemplars, pairs, pairs->WritesAsciiLetters(), true,
                            own && own->SameAs(*exemplars)};
    }
    const bool ideographic = exemplars->Of(u'\u4E00') == Membership::Core ||
                             exemplars->Of(u'\uAC00') == Membership::Core ||
                             exemplars->Of(u'\u3042') == Membership::Core;
    return TextLanguage{*exemplars, std::nullopt, !ideographic && WritesLatin(*exemplars), !ideographic,
                        false};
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

namespace {

// A distinct character of a reading: what it decodes to, and whether it
// stands for an undefined or broken double-byte sequence.
struct Glyph {
    char16_t c;
    bool broken;
};

// What a glyph is worth, in half points, where no language changes it; or
// that the language's exemplars decide, or (an ASCII letter) whether the
// language writes in Latin letters.
constexpr int ByExemplars = 101;
constexpr int AsciiLetter = 102;

int WorthOfGlyph(Glyph glyph, bool letter) {
    if (glyph.broken) return Broken;
    if (glyph.c < 0x80) return letter ? AsciiLetter : Uncounted;
    if (IsUndefined(glyph.c)) return Broken;
    if (IsSharedPunctuation(glyph.c)) return 2;
    return ByExemplars;
}

}  // namespace

// The sample as one page reads it, whatever the language: its distinct
// characters (glyphs), how often each stands as it is, glued between two
// letters or in a word with a capital after a small letter, and its letter
// pairs by glyph.
struct PageReading::Tallies {
    // A single-byte page has a glyph for each byte value, the byte its
    // number, from its table; a double-byte page those its text has.
    const std::array<char16_t, 256>* table = nullptr;
    std::vector<Glyph> glyphs;
    std::uint32_t Glyphs() const { return table ? 256 : static_cast<std::uint32_t>(glyphs.size()); }
    Glyph GlyphAt(std::uint32_t g) const { return table ? Glyph{(*table)[g], false} : glyphs[g]; }
    // The number after the last glyph stands for a word's edge in a pair,
    // and for nothing beside the text's ends; its shape is nothing's.
    std::uint32_t edge = 0;
    std::vector<Unit> shapes;        // by glyph, the edge's too
    std::vector<std::int8_t> worth;  // by glyph: WorthOfGlyph
    std::vector<std::uint32_t> plain, glued, badCase;
    std::vector<std::uint32_t> seen;                             // the glyphs the sample has
    std::uint32_t clashes = 0;                                   // letters or marks next to another script's
    std::size_t letters = 0;                                     // letters beyond ASCII
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;  // (before << 16 | after, count)
    bool singleByte = true;
};

namespace {

// Counts of letter pairs by their two glyphs, in a small open table of
// room for twice as many pairs as the text has bytes.
class PairCounts {
public:
    explicit PairCounts(std::size_t bytes) {
        while (size_ < 2 * bytes && size_ < MaxSize) size_ *= 2, ++bits_;
        keys_.assign(size_, Empty);
        counts_.assign(size_, 0);
        used_.reserve(size_ / 2);
    }
    void Add(std::uint32_t key) {
        // Sizes are held in another type than the counts, so that storing a
        // count does not make the compiler read them again.
        std::size_t slot = static_cast<std::uint32_t>(key * 2654435761u) >> (32 - bits_);
        while (keys_[slot] != Empty && keys_[slot] != key) slot = (slot + 1) & (size_ - 1);
        if (keys_[slot] == Empty) {
            if (used_.size() * 2 >= size_) return;  // full enough: the sample is large enough
            keys_[slot] = key;
            used_.push_back(static_cast<std::uint32_t>(slot));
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
    static constexpr std::size_t MaxSize = 1u << 12;
    static constexpr std::uint32_t Empty = ~0u;
    std::size_t size_ = 64;
    std::size_t bits_ = 6;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> used_;
};

// Windows' framing, as the decoder does it, into glyphs, after a first
// entry left for the edge; a lead byte cut off by the end of the sample is
// left out rather than counted as broken.
std::vector<std::uint16_t> FrameDoubleByte(std::string_view bytes, const ansi::PageSpec& page,
                                           std::vector<Glyph>& glyphs) {
    const ansi::DoubleBytePage& tables = ansi::WindowsDoubleByteTables(page);
    const std::uint16_t ownDefault = ansi::EncodeTable(page)[page.defaultChar];
    // Glyph numbers by c | broken << 16, in an open table with room to spare.
    std::size_t size = 64;
    while (size < 2 * bytes.size()) size *= 2;
    std::vector<std::uint32_t> keys(size, ~0u);
    std::vector<std::uint16_t> numbers(size);
    auto glyphOf = [&](char16_t c, bool broken) {
        const std::uint32_t key = c | (broken ? 0x10000u : 0u);
        std::size_t slot = (key * 2654435761u) & (size - 1);
        while (keys[slot] != ~0u && keys[slot] != key) slot = (slot + 1) & (size - 1);
        if (keys[slot] == ~0u) {
            keys[slot] = key;
            numbers[slot] = static_cast<std::uint16_t>(glyphs.size());
            glyphs.push_back({c, broken});
        }
        return numbers[slot];
    };
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<std::uint16_t> text;
    text.reserve(bytes.size() + 2);
    text.push_back(0);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = in[i];
        if (!tables.isLead[b]) {
            const char16_t c = (*tables.single)[b];
            text.push_back(glyphOf(c, c == page.defaultChar && b != ownDefault));
            ++i;
        } else if (i + 1 == bytes.size()) {
            break;
        } else if (in[i + 1] == 0) {
            text.push_back(glyphOf(page.defaultChar, true));
            ++i;
        } else {
            const std::uint16_t pair = static_cast<std::uint16_t>(b << 8 | in[i + 1]);
            const char16_t c = tables.Pair(b, in[i + 1]);
            text.push_back(glyphOf(c, c == page.defaultChar && pair != ownDefault));
            i += 2;
        }
    }
    return text;
}

}  // namespace

PageReading::PageReading(const LegacySample& sample, CodePage codePage) : codePage_(codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page || !sample.HasBeyondAscii()) return;
    tallies_ = std::make_unique<Tallies>();
    Tallies& t = *tallies_;
    // The text as glyphs between two edges: a single-byte page's are its
    // bytes.
    std::vector<std::uint16_t> text;
    if (page->IsDoubleByte()) {
        t.singleByte = false;
        text = FrameDoubleByte(sample.Raw(), *page, t.glyphs);
    } else {
        t.table = SingleByteTable(codePage);
        const std::string_view bytes = sample.Compact();
        text.reserve(bytes.size() + 2);
        text.push_back(0);
        text.insert(text.end(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size());
    }
    const std::uint32_t edge = t.edge = t.Glyphs();
    text.front() = static_cast<std::uint16_t>(edge);
    text.push_back(static_cast<std::uint16_t>(edge));
    const std::size_t end = text.size() - 1;  // the text is text[1, end)

    t.shapes.resize(edge + 1);
    t.worth.resize(edge);
    t.plain.assign(edge, 0);
    t.glued.assign(edge, 0);
    t.badCase.assign(edge, 0);
    std::vector<char> shaped(edge);
    t.seen.reserve(std::min<std::size_t>(edge, end));
    for (std::size_t i = 1; i < end; ++i) {
        const std::uint32_t g = text[i];
        if (shaped[g]) continue;
        shaped[g] = true;
        const Glyph glyph = t.GlyphAt(g);
        t.shapes[g] = Shape(glyph.c);
        t.worth[g] = static_cast<std::int8_t>(WorthOfGlyph(glyph, t.shapes[g].role == Role::Letter));
        t.seen.push_back(g);
    }

    const Unit* shapes = t.shapes.data();
    std::uint32_t* plain = t.plain.data();
    // A letter clashes with either neighbour, a mark with the one before.
    auto clashes = [&](std::size_t i) {
        const Unit& unit = shapes[text[i]];
        const bool before = Clashing(unit, shapes[text[i - 1]]);
        return unit.role == Role::Letter ? before || Clashing(unit, shapes[text[i + 1]]) : before;
    };
    PairCounts pairs(end - 1);
    // The current word, of letters and marks: where it starts, whether it
    // has a capital after a small letter, its letters, its last letter.
    std::size_t wordStart = 1;
    bool badCase = false;
    std::size_t wordLetters = 0;
    std::uint32_t lastLetter = edge;
    // Counted here, not in the tallies, which the counts' stores may alias.
    std::size_t letters = 0, clashing = 0;
    auto endWord = [&](std::size_t wordEnd) {
        if (shapes[lastLetter].beyondAscii) pairs.Add(lastLetter << 16 | edge);
        // Such a word is mojibake in every letter that does not clash.
        if (badCase && wordLetters >= 4)
            for (std::size_t j = wordStart; j < wordEnd; ++j)
                if (!clashes(j)) --plain[text[j]], ++t.badCase[text[j]];
        wordStart = wordEnd + 1;
        badCase = false;
        wordLetters = 0;
        lastLetter = edge;
    };
    for (std::size_t i = 1; i < end; ++i) {
        const std::uint32_t g = text[i];
        const Unit& unit = shapes[g];
        if (unit.role == Role::Letter) {
            const Unit& last = shapes[lastLetter];
            if (unit.beyondAscii || last.beyondAscii) pairs.Add(lastLetter << 16 | g);
            badCase = badCase || (unit.upper && last.lower && (unit.beyondAscii || last.beyondAscii));
            letters += unit.beyondAscii;
            ++wordLetters;
            lastLetter = g;
        }
        if (unit.role == Role::Letter || unit.role == Role::Mark) {
            if (clashes(i))
                ++clashing;
            else
                ++plain[g];
        } else {
            endWord(i);
            const bool glued = unit.role == Role::Sign && shapes[text[i - 1]].role == Role::Letter &&
                               shapes[text[i + 1]].role == Role::Letter;
            ++(glued ? t.glued[g] : plain[g]);
        }
    }
    endWord(end);
    t.letters = letters;
    t.clashes = static_cast<std::uint32_t>(clashing);
    t.pairs = pairs.Take();
}

PageReading::~PageReading() = default;
PageReading::PageReading(PageReading&&) noexcept = default;
PageReading& PageReading::operator=(PageReading&&) noexcept = default;

std::optional<Evidence> PageReading::For(const TextLanguage& language) const {
    if (!tallies_) return std::nullopt;
    const Tallies& t = *tallies_;
    // The language's own page has its bytes' worth tabled.
    const bool tabled = t.singleByte && language.tabled && language.pairs->CodePage() == codePage_;
    long halfPoints = -2L * t.clashes;
    std::size_t counted = t.clashes;
    // The letters' indexes in the language's pairs, by glyph and the edge's.
    std::array<std::uint8_t, 257> indexOnStack;
    std::vector<std::uint8_t> indexOnHeap;
    std::uint8_t* index = indexOnStack.data();
    if (t.edge >= indexOnStack.size()) {
        indexOnHeap.resize(t.edge + 1);
        index = indexOnHeap.data();
    }
    std::fill_n(index, t.edge + 1, LetterPairModel::Edge);
    for (const std::uint32_t g : t.seen) {
        const Glyph glyph = t.GlyphAt(g);
        const auto byte = static_cast<unsigned char>(g);
        if (language.pairs && t.shapes[g].role == Role::Letter && !glyph.broken)
            index[g] = tabled && glyph.c >= 0x80 ? language.pairs->HighByteIndex(byte)
                                                 : language.pairs->IndexOf(glyph.c);
        const std::uint32_t uses = t.plain[g] + t.glued[g] + t.badCase[g];
        int worth = t.worth[g];
        if (worth == AsciiLetter) {
            // Latin words in a text of another script are no evidence for it.
            worth = language.latin ? Uncounted : 0;
        } else if (worth == ByExemplars) {
            // Core, auxiliary and other characters are worth 2, 1 and 0.
            worth = tabled ? static_cast<int>(language.pairs->HighByteMembership(byte))
                           : ExemplarWorth(glyph.c, language);
        }
        if (worth == Uncounted || uses == 0) continue;
        halfPoints += static_cast<long>(t.plain[g]) * worth;
        // A sign the language writes may stand inside a word (Catalan's "l·l").
        halfPoints += static_cast<long>(t.glued[g]) * (worth > 0 ? worth : Broken);
        halfPoints += static_cast<long>(t.badCase[g]) * Broken;
        counted += uses;
    }
    if (counted == 0) return std::nullopt;
    Evidence evidence{static_cast<double>(halfPoints) / 2 / static_cast<double>(counted), std::nullopt,
                      t.letters, language.alphabetic ? Evidence::WithoutPairs : 0.0};
    if (language.pairs && !t.pairs.empty()) {
        long pairPoints = 0;
        std::size_t pairCount = 0;
        for (const auto& [key, n] : t.pairs) {
            pairPoints += static_cast<long>(n) * language.pairs->Worth(index[key >> 16], index[key & 0xFFFF]);
            pairCount += n;
        }
        evidence.pairs = static_cast<double>(pairPoints) / 2 / static_cast<double>(pairCount);
    }
    return evidence;
}

std::optional<Evidence> Plausibility(std::string_view bytes, CodePage codePage,
                                     const TextLanguage& language) {
    return PageReading(LegacySample(bytes), codePage).For(language);
}

}  // namespace ondrel
