// Build-time generator: counts which letter pairs the words of each language
// have, from the hunspell dictionaries that Debian packages ship, and writes
// them as C++ tables with the case and kind of every character the
// single-byte legacy pages can hold. ICU reads the dictionaries' encodings
// and gives the character properties; the program itself never loads ICU.
//
//   ondrel_make_letter_pairs SOURCES DICTIONARY_FOLDER OUTPUT
#include <unicode/uchar.h>
#include <unicode/uclean.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AnsiPages.h"
#include "BuildTables.h"
#include "IcuExemplars.h"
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

struct WordList {
    std::vector<std::u16string> words;
    std::vector<std::u16string> suffixes;  // endings the affix rules add
    std::vector<std::u16string> prefixes;
};

std::u16string Decode(UConverter* converter, const std::string& bytes) {
    std::vector<UChar> buffer(bytes.size() * 2 + 4);
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t n = ucnv_toUChars(converter, buffer.data(), static_cast<std::int32_t>(buffer.size()),
                                         bytes.data(), static_cast<std::int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(n));
}

// The dictionary's words and its affix rules' strings as UTF-16, in the
// encoding its affix file names.
WordList ReadWords(const std::string& folder, const std::string& name) {
    std::string charset = "ISO-8859-1";
    {
        std::ifstream aff(folder + "/" + name + ".aff", std::ios::binary);
        std::string line;
        while (std::getline(aff, line)) {
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line.rfind("SET", 0) != 0) continue;
            std::istringstream fields(line.substr(3));
            fields >> charset;
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.c_str(), &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "%s: unknown encoding %s\n", name.c_str(), charset.c_str());
        std::exit(1);
    }
    std::ifstream dic(folder + "/" + name + ".dic", std::ios::binary);
    if (!dic) {
        std::fprintf(stderr, "missing dictionary %s/%s.dic (see tools/setup.sh)\n", folder.c_str(),
                     name.c_str());
        std::exit(1);
    }
    WordList list;
    std::string line;
    std::getline(dic, line);  // the word count
    while (std::getline(dic, line)) {
        const std::size_t end = line.find_first_of("/\t \r");
        if (end != std::string::npos) line.resize(end);
        if (!line.empty()) list.words.push_back(Decode(converter, line));
    }
    // "SFX flag strip add condition": the string added, without its flags.
    std::ifstream aff(folder + "/" + name + ".aff", std::ios::binary);
    while (std::getline(aff, line)) {
        std::istringstream fields(line);
        std::string kind, flag, strip, add, condition;
        if (!(fields >> kind >> flag >> strip >> add >> condition) || (kind != "SFX" && kind != "PFX"))
            continue;
        add = add.substr(0, add.find('/'));
        if (add == "0" || add.empty()) continue;
        (kind == "SFX" ? list.suffixes : list.prefixes).push_back(Decode(converter, add));
    }
    ucnv_close(converter);
    return list;
}

UScriptCode ScriptOf(char16_t c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status);
}

struct Model {
    std::string tag;
    std::int32_t codePage = 0;             // of the language's Windows locale
    std::vector<std::uint16_t> highBytes;  // 128: membership << 8 | pair index, for bytes 0x80..0xFF
    bool toneless = false;
    std::vector<char16_t> alphabet;  // sorted
    std::vector<std::int8_t> pairs;  // (alphabet + 2)^2: 0 a word's edge, the last a foreign letter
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
        const LetterKind kind = c < CharInfoEnd ? KindOf(c) : LetterKind::Symbol;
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

// An affix rule's string stands for this many words: endings are what
// running text has most of, and what a list of stems has least.
constexpr double AffixWeight = 5;

Model Count(const Source& source, const WordList& list) {
    const std::vector<std::u16string>& words = list.words;
    Model model;
    model.tag = source.tag;
    model.toneless = source.tag == "vi";
    std::vector<std::u16string> runs;
    std::map<char16_t, long> letters;
    std::map<UScriptCode, long> scripts;
    for (const std::u16string& word : words)
        for (std::u16string& run : LetterRuns(word, model.toneless)) {
            for (char16_t c : run) {
                ++letters[c];
                ++scripts[ScriptOf(c)];
            }
            runs.push_back(std::move(run));
        }
    // The language's own script; words in another one are names or loans.
    UScriptCode script = USCRIPT_LATIN;
    long most = 0;
    for (const auto& [s, count] : scripts)
        if (s != USCRIPT_COMMON && s != USCRIPT_INHERITED && count > most) most = count, script = s;
    long total = 0;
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
    double pairs = 0;
    // A word's letters, each pair once; an affix has a word's edge on one side only.
    auto add = [&](const std::u16string& run, bool startsWord, bool endsWord, double weight) {
        for (char16_t c : run)
            if (indexOf(c) == 0) return;
        std::size_t before = 0;
        for (std::size_t i = 0; i < run.size(); ++i) {
            const std::size_t index = indexOf(run[i]);
            if (i > 0 || startsWord) {
                counts[before * size + index] += weight;
                pairs += weight;
            }
            before = index;
        }
        if (endsWord) {
            counts[before * size] += weight;
            pairs += weight;
        }
    };
    // Short words are the ones running text has most of ("è", "één", "sí"):
    // each letter fewer doubles a word's weight, from six letters down.
    for (const std::u16string& run : runs)
        add(run, true, true, run.size() >= 6 ? 1.0 : static_cast<double>(1 << (6 - run.size())));
    for (const std::u16string& suffix : list.suffixes)
        for (const std::u16string& run : LetterRuns(suffix, model.toneless))
            add(run, false, true, AffixWeight);
    for (const std::u16string& prefix : list.prefixes)
        for (const std::u16string& run : LetterRuns(prefix, model.toneless))
            add(run, true, false, AffixWeight);
    // What a pair is worth to the program, in half points: +2 for one the
    // words have often (at least one pair in 2^13.25, about one in ten
    // thousand), -2 for one they hardly ever have (fewer than one in
    // 2^14.4: a handful of words in the list) or never, 0 between. A last
    // row and column stand for a letter the language does not write: -2.
    const std::size_t stride = size + 1;
    model.pairs.assign(stride * stride, -2);
    for (std::size_t before = 0; before < size; ++before)
        for (std::size_t after = 0; after < size; ++after) {
            const double count = counts[before * size + after];
            const double level = count == 0 ? -1e9 : std::log2(count / pairs);
            model.pairs[before * stride + after] = static_cast<std::int8_t>(level >= -13.25  ? 2
                                                                            : level >= -14.4 ? 0
                                                                                             : -2);
        }
    return model;
}

bool InRanges(const ondrel::generate::Ranges& ranges, char16_t c) {
    for (const auto& [first, last] : ranges)
        if (c >= first && c <= last) return true;
    return false;
}

// What each byte beyond ASCII of the language's own page is to it, as the
// program would find it in its exemplar sets and alphabet: so that the
// program need not search them for each page it reads.
void TableHighBytes(Model& model) {
    for (const LocaleRow& row : LocaleTable)
        if (model.tag == row.name) model.codePage = row.codePage;
    const ondrel::ansi::PageSpec* page = ondrel::ansi::FindPage(model.codePage);
    if (!page || page->IsDoubleByte()) {
        std::fprintf(stderr, "%s: no single-byte Windows page\n", model.tag.c_str());
        std::exit(1);
    }
    const ondrel::ansi::ByteTable table = ondrel::ansi::BuildWindowsSingleByteTable(*page);
    std::string icuLocale = model.tag;
    for (char& c : icuLocale)
        if (c == '-') c = '_';
    const ondrel::generate::Exemplars exemplars = ondrel::generate::ExemplarsFor(icuLocale);
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const char16_t c = table[b];
        const unsigned membership = InRanges(exemplars.core, c)        ? 2
                                    : InRanges(exemplars.auxiliary, c) ? 1
                                                                       : 0;
        unsigned index = 0;
        if (IsLetter(KindOf(c))) {
            const auto it = std::lower_bound(model.alphabet.begin(), model.alphabet.end(), Lower(c));
            index = it != model.alphabet.end() && *it == Lower(c)
                        ? static_cast<unsigned>(it - model.alphabet.begin()) + 1
                        : static_cast<unsigned>(model.alphabet.size()) + 1;
        }
        model.highBytes.push_back(static_cast<std::uint16_t>(membership << 8 | index));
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
    out << "// For each model, bytes 0x80..0xFF of its page: exemplar membership << 8 | pair index.\n";
    out << "constexpr std::uint16_t ModelHighBytes[] = {\n";
    for (const Model& m : models) {
        out << "    // " << m.tag;
        for (std::size_t i = 0; i < m.highBytes.size(); ++i)
            out << (i % 16 == 0 ? "\n    " : "") << m.highBytes[i] << ",";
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
    out << "// {tag, code page, first letter, letters, first pair, model}, sorted bytewise by tag.\n";
    out << "constexpr LetterPairModelRow LetterPairModelTable[] = {\n";
    std::size_t letter = 0, pair = 0;
    std::vector<const Model*> sorted;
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
            << models[i].alphabet.size() << ", " << offsets[i].second << ", " << i << "},\n";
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
        models.push_back(Count(source, ReadWords(argv[2], source.dictionary)));
        TableHighBytes(models.back());
    }

    std::ofstream out(argv[3], std::ios::trunc);
    out << "// Generated by ondrel_make_letter_pairs from ICU " U_ICU_VERSION
           "'s character properties and hunspell word lists.\n\n";
    WriteCharInfo(out);
    WriteModels(out, models);
    u_cleanup();
    return out.good() ? 0 : 1;
}
