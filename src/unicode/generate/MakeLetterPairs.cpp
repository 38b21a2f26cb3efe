// Build-time generator: counts which letter pairs the words of each language
// have, from the hunspell dictionaries that Debian packages ship, and writes
// them as C++ tables with the case and kind of every character the
// single-byte legacy pages can hold. ICU reads the dictionaries' encodings
// and gives the character properties; the program itself never loads ICU.
//
//   ondrel_make_letter_pairs SOURCES DICTIONARY_FOLDER OUTPUT
#include <unicode/uchar.h>
#include <unicode/uclean.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AnsiPages.h"
#include "BuildTables.h"
#include "HunspellWords.h"
#include "LetterKinds.h"
#include "LocaleTable.h"

namespace {

using ondrel::LetterKind;
using ondrel::LocaleRow;
using ondrel::LocaleTable;
constexpr char32_t CharInfoEnd = ondrel::CharInfoEnd;

struct Source {
    std::string tag;
    std::string dictionary;
};

std::vector<Source> ReadSources(const std::string& path) {
    std::ifstream in(path);
    std::vector<Source> sources;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Source source;
        if (fields >> source.tag >> source.dictionary) sources.push_back(source);
    }
    return sources;
}

LetterKind KindOf(UChar32 c) {
    switch (u_charType(c)) {
        case U_UPPERCASE_LETTER:
        case U_TITLECASE_LETTER:
            return LetterKind::Upper;
        case U_LOWERCASE_LETTER:
            return LetterKind::Lower;
        case U_OTHER_LETTER:
        case U_MODIFIER_LETTER:
            return LetterKind::Uncased;
        case U_NON_SPACING_MARK:
        case U_COMBINING_SPACING_MARK:
        case U_ENCLOSING_MARK:
            return LetterKind::Mark;
        case U_DECIMAL_DIGIT_NUMBER:
        case U_OTHER_NUMBER:
        case U_LETTER_NUMBER:
            return LetterKind::Digit;
        case U_SPACE_SEPARATOR:
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
            return LetterKind::Space;
        default:
            return LetterKind::Symbol;
    }
}

bool IsLetter(LetterKind kind) {
    return kind == LetterKind::Upper || kind == LetterKind::Lower || kind == LetterKind::Uncased;
}

// The letter as pairs are counted: lower case, and for Vietnamese without
// the five tone marks, which its legacy page writes apart from the letter
// as combining marks (and the program passes over marks): a letter with a
// tone already on it is then none of the language's.
const UNormalizer2* Nfd() {
    UErrorCode status = U_ZERO_ERROR;
    return unorm2_getNFDInstance(&status);
}

bool IsVietnameseTone(UChar32 c) {
    return c == 0x0300 || c == 0x0301 || c == 0x0303 || c == 0x0309 || c == 0x0323;
}

char16_t Toneless(char16_t lower) {
    UChar buffer[8];
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t n = unorm2_getDecomposition(Nfd(), lower, buffer, 8, &status);
    if (n <= 1 || U_FAILURE(status)) return lower;
    std::u16string kept;
    for (std::int32_t i = 0; i < n; ++i)
        if (!IsVietnameseTone(buffer[i])) kept.push_back(buffer[i]);
    if (kept.size() == static_cast<std::size_t>(n)) return lower;
    UErrorCode nfcStatus = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&nfcStatus);
    UChar composed[8];
    const std::int32_t m = unorm2_normalize(nfc, reinterpret_cast<const UChar*>(kept.data()),
                                            static_cast<std::int32_t>(kept.size()), composed, 8, &nfcStatus);
    return m == 1 && U_SUCCESS(nfcStatus) ? composed[0] : lower;
}

char16_t Lower(char16_t c) {
    const UChar32 lower = u_tolower(c);
    return lower < 0x10000 ? static_cast<char16_t>(lower) : c;
}

UScriptCode ScriptOf(char16_t c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status);
}

struct Model {
    std::string tag;
    std::int32_t codePage = 0;  // of the language's Windows locale
    bool toneless = false;
    std::vector<char16_t> alphabet;  // sorted
    std::vector<std::int8_t>
        pairs;  // (alphabet + 2)^2 in quarter bits: 0 a word's edge, the last a foreign letter
};

// Letters as the program sees them: within the characters the single-byte
// pages can hold, marks left out (they ride on the letter before them).
std::vector<std::u16string> LetterRuns(const std::u16string& word, bool toneless) {
    std::vector<std::u16string> runs(1);
    UChar normalized[256];
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    const std::int32_t n = unorm2_normalize(nfc, reinterpret_cast<const UChar*>(word.data()),
                                            static_cast<std::int32_t>(word.size()), normalized, 256, &status);
    if (U_FAILURE(status)) return {};
    for (std::int32_t i = 0; i < n; ++i) {
        const char16_t c = normalized[i];
        const LetterKind kind = KindOf(c);
        if (kind == LetterKind::Mark) continue;
        if (!IsLetter(kind)) {
            if (!runs.back().empty()) runs.emplace_back();
            continue;
        }
        const char16_t lower = Lower(c);
        runs.back().push_back(toneless ? Toneless(lower) : lower);
    }
    if (runs.back().empty()) runs.pop_back();
    return runs;
}

// An affix rule's string stands for this many words.
constexpr double AffixWeight = 5;

// Romanian's words and CLDR write s and t with comma below; its legacy page
// holds them only with cedilla, which is how files in it spell them.
char16_t FoldedForPage(const std::string& tag, char16_t c) {
    if (tag != "ro") return c;
    switch (c) {
        case 0x0218:
            return 0x015E;  // Ș -> Ş
        case 0x0219:
            return 0x015F;  // ș -> ş
        case 0x021A:
            return 0x0162;  // Ț -> Ţ
        case 0x021B:
            return 0x0163;  // ț -> ţ
        default:
            return c;
    }
}

// What a pair is worth, in quarter bits: log2 of how much likelier the
// language's words make the letter after than a letter or edge drawn at
// random. Pairs its words hardly ever or never
// have, and letters it does not write, are worth the floor: a name or a
// typo costs a few bits, not the whole reading.
constexpr int QuarterBits = 4;
constexpr double FloorBits = -8;
// A letter or edge drawn at random is one of this many, for every language
// in Latin letters alike: so that two of them, whose readings are weighed
// against each other by their ASCII words too, differ in a pair by how much
// likelier one makes it, whatever the size of their alphabets. A language
// of another script is weighed against random letters of its alphabet.
constexpr double LatinRandomChoices = 32;
// Weight that an unseen pair is given, so that a letter with few words has
// no pair of certainty.
constexpr double PseudoCount = 0.5;

std::int8_t Quantised(double bits) {
    const double clamped = std::clamp(bits, FloorBits, 31.0);
    return static_cast<std::int8_t>(std::lround(clamped * QuarterBits));
}

Model Count(const Source& source, const ondrel::generate::HunspellWords& words) {
    Model model;
    model.tag = source.tag;
    model.toneless = source.tag == "vi";
    // Runs of letters as the page reads them, of the stems and of the
    // strings the affix rules add (with the side of a word's edge they
    // stand at): endings are what running text has most of, and what a
    // list of stems has least, so each rule's string stands for
    // AffixWeight words.
    struct Run {
        std::u16string letters;
        bool startsWord, endsWord;
        double weight;
    };
    auto forEachRun = [&](const std::function<void(const Run&)>& visit) {
        auto runsOf = [&](const std::u16string& word, bool startsWord, bool endsWord, double weight) {
            for (std::u16string& run : LetterRuns(word, model.toneless)) {
                for (char16_t& c : run) c = FoldedForPage(model.tag, c);
                visit({run, startsWord, endsWord, weight});
            }
        };
        for (const std::u16string& stem : words.Stems()) runsOf(stem, true, true, 1);
        for (const std::u16string& suffix : words.Suffixes()) runsOf(suffix, false, true, AffixWeight);
        for (const std::u16string& prefix : words.Prefixes()) runsOf(prefix, true, false, AffixWeight);
    };
    // 64-bit: some lists hold more letters than a 32-bit long can count
    // twenty thousand times over.
    std::map<char16_t, std::int64_t> letters;
    std::map<UScriptCode, std::int64_t> scripts;
    forEachRun([&](const Run& run) {
        if (!run.startsWord || !run.endsWord) return;  // letters are counted in words
        for (char16_t c : run.letters) {
            ++letters[c];
            ++scripts[ScriptOf(c)];
        }
    });
    // The language's own script; words in another one are names or loans.
    UScriptCode script = USCRIPT_LATIN;
    std::int64_t most = 0;
    for (const auto& [s, count] : scripts)
        if (s != USCRIPT_COMMON && s != USCRIPT_INHERITED && count > most) most = count, script = s;
    std::int64_t total = 0;
    for (const auto& [c, count] : letters)
        if (ScriptOf(c) == script) total += count;
    // Letters rarer than this are loanwords' and names' only.
    for (const auto& [c, count] : letters)
        if (ScriptOf(c) == script && count * 20000 >= total) model.alphabet.push_back(c);
    const std::size_t size = model.alphabet.size() + 1;
    std::vector<double> counts(size * size, 0.0);
    auto indexOf = [&](char16_t c) -> std::size_t {
        const auto it = std::lower_bound(model.alphabet.begin(), model.alphabet.end(), c);
        return it != model.alphabet.end() && *it == c
                   ? static_cast<std::size_t>(it - model.alphabet.begin()) + 1
                   : 0;
    };
    // A word's letters, each pair once, with the word's edges; a word with
    // a letter outside the alphabet is a name or a loan. Short words are
    // the ones running text has most of ("è", "één", "sí"): each letter
    // fewer doubles a word's weight, from six letters down.
    forEachRun([&](const Run& run) {
        for (char16_t c : run.letters)
            if (indexOf(c) == 0) return;
        const std::size_t length = run.letters.size();
        const double weight =
            run.weight *
            (!run.startsWord || !run.endsWord || length >= 6 ? 1.0 : static_cast<double>(1 << (6 - length)));
        std::size_t before = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t index = indexOf(run.letters[i]);
            if (i > 0 || run.startsWord) counts[before * size + index] += weight;
            before = index;
        }
        if (run.endsWord) counts[before * size] += weight;
    });
    // Each row as the chance of what follows its letter (or a word's start),
    // against the chance of a letter or edge drawn at random. A last row and
    // column stand for a letter the language does not write.
    const std::size_t stride = size + 1;
    model.pairs.assign(stride * stride, Quantised(FloorBits));
    const double choices = script == USCRIPT_LATIN ? LatinRandomChoices : static_cast<double>(size);
    for (std::size_t before = 0; before < size; ++before) {
        double row = 0;
        for (std::size_t after = 0; after < size; ++after) row += counts[before * size + after];
        const double smoothed = row + PseudoCount * static_cast<double>(size);
        for (std::size_t after = 0; after < size; ++after) {
            if (before == 0 && after == 0) continue;  // an empty word
            const double chance = (counts[before * size + after] + PseudoCount) / smoothed;
            model.pairs[before * stride + after] = Quantised(std::log2(chance * choices));
        }
    }
    return model;
}

// The language's own page, from its Windows locale.
void FindCodePage(Model& model) {
    for (const LocaleRow& row : LocaleTable)
        if (model.tag == row.name) model.codePage = row.codePage;
    const ondrel::ansi::PageSpec* page = ondrel::ansi::FindPage(model.codePage);
    if (!page || page->IsDoubleByte()) {
        std::fprintf(stderr, "%s: no single-byte Windows page\n", model.tag.c_str());
        std::exit(1);
    }
}

void WriteCharInfo(std::ofstream& out) {
    out << "// {lower case, kind} of U+0000..U+" << std::hex << (CharInfoEnd - 1) << std::dec << ".\n";
    out << "constexpr CharInfo CharInfoTable[] = {\n";
    for (char32_t c = 0; c < CharInfoEnd; ++c) {
        const char16_t u = static_cast<char16_t>(c);
        const char16_t lower = Lower(u);
        char item[32];
        std::snprintf(item, sizeof item, "{0x%04X,K(%d)},", lower, static_cast<int>(KindOf(u)));
        out << (c % 8 == 0 ? "    " : " ") << item << (c % 8 == 7 ? "\n" : "");
    }
    out << "\n};\n\n";
}

void WriteModels(std::ofstream& out, const std::vector<Model>& models) {
    out << "constexpr char16_t ModelAlphabets[] = {\n";
    for (const Model& m : models) {
        out << "    // " << m.tag << "\n   ";
        for (char16_t c : m.alphabet) {
            char item[16];
            std::snprintf(item, sizeof item, " 0x%04X,", c);
            out << item;
        }
        out << "\n";
    }
    out << "};\n\n";
    out << "constexpr std::int8_t ModelPairs[] = {\n";
    for (const Model& m : models) {
        out << "    // " << m.tag;
        for (std::size_t i = 0; i < m.pairs.size(); ++i)
            out << (i % 24 == 0 ? "\n    " : "") << static_cast<int>(m.pairs[i]) << ",";
        out << "\n";
    }
    out << "};\n\n";
    out << "// {tag, code page, first letter, letters, first pair}, sorted bytewise by tag.\n";
    out << "constexpr LetterPairModelRow LetterPairModelTable[] = {\n";
    std::size_t letter = 0, pair = 0;
    std::vector<std::pair<std::size_t, std::size_t>> offsets;
    for (const Model& m : models) {
        offsets.emplace_back(letter, pair);
        letter += m.alphabet.size();
        pair += m.pairs.size();
    }
    std::vector<std::size_t> order(models.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return models[a].tag < models[b].tag; });
    for (std::size_t i : order)
        out << "    {\"" << models[i].tag << "\", " << models[i].codePage << ", " << offsets[i].first << ", "
            << models[i].alphabet.size() << ", " << offsets[i].second << "},\n";
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCES DICTIONARY_FOLDER OUTPUT\n", argv[0]);
        return 2;
    }
    std::vector<Model> models;
    for (const Source& source : ReadSources(argv[1])) {
        models.push_back(Count(source, ondrel::generate::HunspellWords(argv[2], source.dictionary)));
        FindCodePage(models.back());
    }

    std::ofstream out(argv[3], std::ios::trunc);
    out << "// Made by ondrel_make_letter_pairs (tools/tables/remake.sh) from ICU " U_ICU_VERSION
           "'s character\n// properties and hunspell word lists: LetterPairData.versions names them.\n\n";
    WriteCharInfo(out);
    WriteModels(out, models);
    u_cleanup();
    return out.good() ? 0 : 1;
}
