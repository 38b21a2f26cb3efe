#include "PageReading.h"

#include <algorithm>
#include <array>
#include <span>

#include "AnsiCodePage.h"
#include "DoubleByteRarity.h"
#include "Glyphs.h"
#include "PageTables.h"
#include "PairCounts.h"
#include "Scripts.h"
#include "Utf8.h"

namespace ondrel {

namespace {
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::string_view LegacySample::Span(std::string_view bytes, std::size_t size) {
    const std::size_t start = FirstNonAscii(bytes);
    if (start == bytes.size()) return {};
    // From the start of the word it falls in, for the letters before it.
    std::size_t from = start;
    while (from > 0 && start - from < 32 && IsAsciiLetter(bytes[from - 1])) --from;
    if (from > 0) --from;
    return bytes.substr(from, size);
}

LegacySample::LegacySample(std::string_view bytes, std::size_t size) : raw_(Span(bytes, size)) {
    if (raw_.empty()) return;
    auto isLetter = IsAsciiLetter;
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
    std::array<bool, 256> present{};
    for (const char c : compact_) present[static_cast<unsigned char>(c)] = true;
    for (unsigned b = 0; b < 256; ++b)
        if (present[b]) dense_[b] = static_cast<std::uint16_t>(distinct_++);
    dense_[256] = static_cast<std::uint16_t>(distinct_);
}

QuarterBits MojibakeSigns::Cost() const {
    return -static_cast<QuarterBits>(undefined * cost::Undefined + signs * cost::Sign +
                                     gluedSigns * cost::GluedSign + strayMarks * cost::StrayMark +
                                     clashes * cost::Clash + badCase * cost::BadCase +
                                     inOrder * cost::InOrder + lone * cost::Lone + listed * cost::Listed);
}

namespace {

// A character of the reading: its key in letter pairs (a single-byte
// page's byte) and its shape.
struct ReadCharacter {
    std::uint32_t key;
    GlyphShape shape;
};

// What stands before and after the text: no letter, a word's edge in pairs.
constexpr ReadCharacter EdgeCharacter{256, GlyphShape{}};

// The sample in a double-byte page, as Windows frames it, each character
// beyond ASCII adding its worth to `worth`. A lead byte cut off by the
// sample's end is left out: the file goes on there.
std::vector<ReadCharacter> FrameDoubleByte(std::string_view bytes, const ansi::PageSpec& page,
                                           QuarterBits& worth, MojibakeSigns& signs) {
    const ansi::DoubleBytePage& tables = ansi::WindowsDoubleByteTables(page);
    const std::uint16_t ownDefault = ansi::EncodeTable(page)[page.defaultChar];
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<ReadCharacter> text;
    text.reserve(bytes.size() + 2);
    text.push_back(EdgeCharacter);
    std::uint32_t previousCell = 0;
    // The shapes of the characters met, by the unit's low byte: text holds
    // few distinct characters, and repeats them.
    std::array<std::pair<char16_t, GlyphShape>, 256> shapes{};
    for (auto& [unit, shape] : shapes) unit = 0xFFFF;
    for (std::size_t i = 0; i < bytes.size();) {
        const ansi::FramedCharacter c = ansi::FrameAt(tables, page, in, i, bytes.size());
        if (c.cut && i + 1 == bytes.size()) break;
        const unsigned char lead = in[i];
        const unsigned char trail = c.length == 2 ? in[i + 1] : 0;
        i += c.length;
        auto& cached = shapes[c.unit & 0xFF];
        if (cached.first != c.unit) cached = {c.unit, ShapeOf(c.unit)};
        GlyphShape shape = cached.second;
        const std::uint16_t sequence = static_cast<std::uint16_t>(c.length == 2 ? lead << 8 | trail : lead);
        if (c.cut || (c.unit == page.defaultChar && sequence != ownDefault))
            shape.role = GlyphRole::Undefined;
        if (shape.role == GlyphRole::Undefined)
            ++signs.undefined;
        else if (lead >= 0x80)
            worth += WorthOf(page.codePage, RarityOf(page.codePage, lead, trail));
        // Its signs and punctuation are the page's own: no sign of mojibake.
        if (shape.role == GlyphRole::Sign) shape.role = GlyphRole::Plain;
        if (c.length == 2) {
            signs.inOrder += sequence == previousCell + 1;
            previousCell = sequence;
        }
        // The key tells a character of two bytes.
        text.push_back({c.length == 2 ? 1u : 0u, shape});
    }
    // Ideographs, kana and syllables with no letter beside them.
    const std::uint16_t cjk = ScriptBit(Script::Han) | ScriptBit(Script::Kana) | ScriptBit(Script::Hangul);
    text.push_back(EdgeCharacter);
    auto alone = [&](std::size_t i) { return text[i].shape.role != GlyphRole::Letter; };
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i].key == 1 && (text[i].shape.script & cjk) && text[i].shape.role == GlyphRole::Letter &&
            alone(i - 1) && alone(i + 1))
            ++signs.lone;
    return text;
}

std::vector<ReadCharacter> ReadSingleByte(std::string_view bytes, const std::array<char16_t, 256>& table) {
    std::array<GlyphShape, 256> shapes;
    std::array<bool, 256> shaped{};
    std::vector<ReadCharacter> text;
    text.reserve(bytes.size() + 2);
    text.push_back(EdgeCharacter);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!shaped[b]) shapes[b] = ShapeOf(table[b]), shaped[b] = true;
        text.push_back({b, shapes[b]});
    }
    text.push_back(EdgeCharacter);
    return text;
}

}  // namespace

PageReading::PageReading(const LegacySample& sample, CodePage codePage) : codePage_(codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page || !sample.HasBeyondAscii()) return;
    doubleByte_ = page->IsDoubleByte();
    QuarterBits worth = 0;
    std::vector<ReadCharacter> text;
    if (doubleByte_) {
        text = FrameDoubleByte(sample.Raw(), *page, worth, signs_);
    } else {
        table_ = SingleByteTable(codePage);
        text = ReadSingleByte(sample.Compact(), *table_);
    }
    const std::size_t end = text.size() - 1;  // the text is text[1, end), between two edges

    PairCounts pairs(sample.DenseBytes(), doubleByte_ ? 0 : sample.DistinctBytes());
    std::array<bool, 257> seenLetter{};
    // The current word: its letters, its capitals after a small letter,
    // its last letter.
    std::size_t wordLetters = 0;
    std::uint32_t capitalsAfterSmall = 0;
    const ReadCharacter* last = &text.front();
    std::size_t lastWordLetters = 0;
    auto endWord = [&] {
        if (wordLetters == 0) return;
        if (!doubleByte_ && last->key != Edge) pairs.Add(last->key, Edge);
        if (wordLetters >= 4) signs_.badCase += capitalsAfterSmall;
        if (!doubleByte_ && wordLetters == 1 && lastWordLetters == 1) ++signs_.listed;
        lastWordLetters = wordLetters;
        wordLetters = 0;
        capitalsAfterSmall = 0;
        last = &text.front();
    };
    for (std::size_t i = 1; i < end; ++i) {
        const ReadCharacter& c = text[i];
        const GlyphShape& before = text[i - 1].shape;
        switch (c.shape.role) {
            case GlyphRole::Letter: {
                const GlyphShape& after = text[i + 1].shape;
                if (c.shape.Clashing(before) || c.shape.Clashing(after)) ++signs_.clashes;
                const bool beyond = c.shape.beyondAscii || last->shape.beyondAscii;
                if (!doubleByte_) {
                    pairs.Add(last->key, c.key);
                    seenLetter[c.key] = true;
                }
                capitalsAfterSmall += beyond && c.shape.upper && last->shape.lower;
                letters_ += c.shape.beyondAscii;
                ++wordLetters;
                last = &c;
                break;
            }
            case GlyphRole::Mark:
                if (!before.InWord()) ++signs_.strayMarks;
                if (c.shape.Clashing(before)) ++signs_.clashes;
                break;
            case GlyphRole::Sign:
                endWord();
                ++(before.role == GlyphRole::Letter && text[i + 1].shape.role == GlyphRole::Letter
                       ? signs_.gluedSigns
                       : signs_.signs);
                break;
            case GlyphRole::Undefined:
                endWord();
                if (!doubleByte_) ++signs_.undefined;
                break;
            case GlyphRole::Plain:
                endWord();
                break;
        }
    }
    endWord();
    const auto counted = pairs.Take();
    for (Pairs* to : {&asciiPairs_, &pairs_}) {
        to->before.reserve(counted.size());
        to->after.reserve(counted.size());
        to->count.reserve(counted.size());
    }
    for (const auto& [key, n] : counted) {
        const auto before = static_cast<std::uint16_t>(key >> 9),
                   after = static_cast<std::uint16_t>(key & 0x1FF);
        // Pairs of ASCII letters read alike in every single-byte page: they
        // tell how much the words are the language's, not which page holds
        // them.
        const bool ascii =
            (before < 0x80 && (after < 0x80 || after == Edge)) || (before == Edge && after < 0x80);
        Pairs& to = ascii ? asciiPairs_ : pairs_;
        to.before.push_back(before);
        to.after.push_back(after);
        to.count.push_back(n);
    }
    for (std::uint16_t b = 0; b < 256; ++b)
        if (seenLetter[b])
            readLetters_.push_back({InfoOf((*table_)[b]).lower, b, ScriptBit(ScriptOf((*table_)[b]))});
    std::sort(readLetters_.begin(), readLetters_.end(),
              [](const Letter& x, const Letter& y) { return x.lower < y.lower; });
    fixed_ = worth + signs_.Cost();
}

PageReading::PairWorth PageReading::PairsIn(const LetterPairModel& model) const {
    if (!table_ || model.Alphabet().empty()) return {};
    const std::uint16_t ownScript = ScriptBit(ScriptOf(model.Alphabet().back()));
    const std::uint8_t foreign = model.Foreign();
    // By byte: where its pairs stand as the first letter and as the second,
    // and its kind: 0 a letter of the language or the edge, 1 a letter of
    // its script that it does not write, 2 any other.
    enum : std::uint8_t { Known = 0, Kin = 1, Other = 2 };
    std::array<std::uint16_t, 257> row;
    std::array<std::uint8_t, 257> column;
    std::array<std::uint8_t, 257> kind;
    row[Edge] = static_cast<std::uint16_t>(model.Row(LetterPairModel::Edge));
    column[Edge] = LetterPairModel::Edge;
    kind[Edge] = Known;
    const std::span<const char16_t> alphabet = model.Alphabet();
    std::size_t at = 0;
    for (const Letter& letter : readLetters_) {
        while (at < alphabet.size() && alphabet[at] < letter.lower) ++at;
        const bool known = at < alphabet.size() && alphabet[at] == letter.lower;
        const std::uint8_t index = known ? static_cast<std::uint8_t>(at + 1) : foreign;
        row[letter.byte] = static_cast<std::uint16_t>(model.Row(index));
        column[letter.byte] = index;
        kind[letter.byte] = known ? Known : (letter.script & ownScript) != 0 ? Kin : Other;
    }
    const std::int8_t* pairs = model.Pairs().data();
    PairWorth worth;
    for (std::size_t i = 0; i < asciiPairs_.count.size(); ++i)
        worth.asciiSum += static_cast<QuarterBits>(asciiPairs_.count[i]) *
                          pairs[row[asciiPairs_.before[i]] + column[asciiPairs_.after[i]]];
    for (std::size_t i = 0; i < pairs_.count.size(); ++i) {
        const std::uint16_t before = pairs_.before[i], after = pairs_.after[i];
        // A pair with a letter of the language's script that it does not
        // write, and no letter of another script.
        const bool kindred = (kind[before] | kind[after]) == Kin;
        const QuarterBits one = kindred ? -cost::KinLetter : pairs[row[before] + column[after]];
        worth.sum += static_cast<QuarterBits>(pairs_.count[i]) * one;
    }
    return worth;
}

}  // namespace ondrel
