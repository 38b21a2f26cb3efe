// The rule for UTF-8 with stray legacy bytes, measured: for each form of
// the rule, how many legacy texts of tests/data/texts and random inputs it
// would take for mixed UTF-8 (none may be), and how many of the same texts
// as UTF-8 with a few letters left in their legacy page it finds. Then the
// rule as built, in every situation of the page choice: legacy texts whose
// reading changes, and mixed texts read back as they were written.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "LegacyCodePage.h"
#include "MixedUtf8.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/LegacyText.h"
#include "support/TextSet.h"
#include "support/WeakEvidence.h"

namespace {

using namespace ondrel;
using namespace ondrel::test;

// One candidate form of the rule: the sequences required for each stray byte, the fewest sequences
// accepted at all, and the longest run of stray bytes tolerated.
struct Rule {
    std::size_t perStray, least, run;
};

// A census without stray bytes is refused, since it has nothing mixed in it, and so is one cut at
// its end. The sequence count must meet both floors: with perStray 2, least 4 and 3 stray bytes, 6
// sequences are needed; with 1 stray byte, least decides and 4 are needed.
bool Takes(const Rule& rule, const Utf8Census& c) {
    return c.strayBytes > 0 && !c.cutAtEnd && c.longestRun <= rule.run && c.sequences >= rule.least &&
           c.sequences >= rule.perStray * c.strayBytes;
}

// Index k into this array is also the index into mixedCases and the second index into found, so
// the table columns follow its order.
constexpr std::size_t StrayCounts[] = {1, 2, 3, 5, 10};

// The text as UTF-8 with `count` of its letters beyond ASCII, spread over
// it, written in the page instead; empty when it has too few such letters
// that the page holds.
std::string WithStrays(std::u16string_view text, CodePage codePage, std::size_t count) {
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Halves of surrogate pairs are passed over because each unit is encoded on its own here,
        // and half a pair is no character.
        if (text[i] < 0x80 || (text[i] >= 0xD800 && text[i] <= 0xDFFF)) continue;
        const std::u16string one(1, text[i]);
        // The round trip proves that the page really holds the letter; one that comes back as
        // something else cannot be a stray.
        if (DecodeAnsi(EncodeAnsi(one, codePage), codePage) == one) letters.push_back(i);
    }
    // Requiring twice as many letters as strays leaves at least half of them in UTF-8, and keeps
    // the positions picked below distinct.
    if (letters.size() < count * 2) return {};
    std::vector<bool> stray(text.size(), false);
    // Takes the middle letter of each of count equal shares. With 10 letters and count 2, the
    // indexes are 10 / 4 = 2 and 30 / 4 = 7. The index stays below letters.size() because 2k + 1
    // is less than 2 * count.
    for (std::size_t k = 0; k < count; ++k) stray[letters[(2 * k + 1) * letters.size() / (2 * count)]] = true;
    std::string bytes;
    std::size_t from = 0;
    // Runs one step past the last unit so that the tail after the final stray is written too.
    // Between two neighbouring strays the UTF-8 piece is simply empty.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !stray[i]) continue;
        bytes += TextToUtf8(text.substr(from, i - from));
        if (i < text.size()) bytes += EncodeAnsi(text.substr(i, 1), codePage);
        from = i + 1;
    }
    return bytes;
}

using Situation = SetSituation;
// Used only by the second pass; the rule grid is measured without a session or a code.
constexpr Situation Situations[] = {
    {"own session, (None)", false, Situation::None},
    {"own session, own code", false, Situation::Own},
    {"own session, another code", false, Situation::Other},
    {"English session, (None)", true, Situation::None},
    {"English session, own code", true, Situation::Own},
    {"English session, another code", true, Situation::Other},
};

}  // namespace

// Prints its results and returns 0 whatever the counts are, so the outcome has to be read from the
// output.
int MeasureMixedUtf8() {
    std::vector<Rule> rules;
    // The grid has 6 * 3 * 5 = 90 rules, and their order here is the row order of the table.
    for (const std::size_t perStray : {1, 2, 3, 4, 6, 8})
        for (const std::size_t least : {1, 4, 8})
            for (const std::size_t run : {1, 2, 3, 4, 8}) rules.push_back({perStray, least, run});

    std::vector<std::size_t> legacyTaken(rules.size()), randomTaken(rules.size());
    // Indexed by rule first, then by stray count.
    std::vector<std::vector<std::size_t>> found(rules.size(),
                                                std::vector<std::size_t>(std::size(StrayCounts)));
    std::vector<std::size_t> mixedCases(std::size(StrayCounts));
    std::size_t legacyCases = 0, randomCases = 0;
    constexpr std::size_t NoStop = 1 << 20;

    for (const SetLanguage& language : TextSet())
        for (const SetCase& c : CasesOf(language)) {
            // One census serves all the rules: it is taken once per text, and Takes then adds 0 or
            // 1 to the count of each rule.
            const Utf8Census legacy = TakeUtf8Census(LegacyBytes(c.text, language.codePage), NoStop, false);
            ++legacyCases;
            for (std::size_t r = 0; r < rules.size(); ++r) legacyTaken[r] += Takes(rules[r], legacy);
            for (std::size_t k = 0; k < std::size(StrayCounts); ++k) {
                const std::string bytes = WithStrays(c.text, language.codePage, StrayCounts[k]);
                // Texts with too few suitable letters are left out of mixedCases as well, so they
                // do not lower the share found.
                if (bytes.empty()) continue;
                ++mixedCases[k];
                const Utf8Census mixed = TakeUtf8Census(bytes, NoStop, false);
                for (std::size_t r = 0; r < rules.size(); ++r) found[r][k] += Takes(rules[r], mixed);
            }
        }
    for (const PageSession& page : PageSessions()) {
        std::vector<WeakCase> cases = DumpsAndLists(page.codePage);
        for (WeakCase& c : RandomInputs(page.codePage, 1000, 7)) cases.push_back(std::move(c));
        for (const WeakCase& c : cases) {
            const Utf8Census census = TakeUtf8Census(c.bytes, NoStop, false);
            ++randomCases;
            for (std::size_t r = 0; r < rules.size(); ++r) randomTaken[r] += Takes(rules[r], census);
        }
    }

    std::printf("legacy texts %zu, random and weak inputs %zu; mixed texts with", legacyCases, randomCases);
    for (std::size_t k = 0; k < std::size(StrayCounts); ++k)
        std::printf(" %zu stray letters: %zu;", StrayCounts[k], mixedCases[k]);
    std::printf("\n| per stray byte | least sequences | longest run | legacy taken | random taken |");
    for (const std::size_t count : StrayCounts) std::printf(" found, %zu |", count);
    std::printf("\n");
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const Rule& rule = rules[r];
        // Marks the row that equals the constants in use. If those are changed to values outside
        // the grid above, no row is marked.
        const bool built = rule.perStray == MixedSequencesPerStrayByte && rule.least == MixedLeastSequences &&
                           rule.run == MixedLongestStrayRun;
        std::printf("| %zu%s | %zu | %zu | %zu | %zu |", rule.perStray, built ? " (built)" : "", rule.least,
                    rule.run, legacyTaken[r], randomTaken[r]);
        // Each share is of the texts that could carry that many strays, not of all legacy texts. A
        // column without such texts divides by 1 and shows 0.0%.
        for (std::size_t k = 0; k < std::size(StrayCounts); ++k)
            std::printf(" %.1f%% |", 100.0 * static_cast<double>(found[r][k]) /
                                         static_cast<double>(mixedCases[k] ? mixedCases[k] : 1));
        std::printf("\n");
    }

    // The rule as built, through the reader's own decision.
    for (const Situation& situation : Situations) {
        std::size_t changed = 0, legacy = 0, right = 0, mixed = 0;
        for (const SetLanguage& language : TextSet()) {
            // Declared inside the language loop so that it stays in scope for all the readings of
            // that language's cases.
            const SessionLocale session(situation.englishSession ? "en_US.UTF-8" : language.locale);
            const std::vector<SetCase> cases = CasesOf(language);
            for (std::size_t k = 0; k < cases.size(); ++k) {
                const SetCase& c = cases[k];
                const std::u16string code = Utf8ToText(CodeIn(situation, language, k));
                const std::string bytes = LegacyBytes(c.text, language.codePage);
                const bool utf8 = LooksLikeUTF8(bytes) || IsUtf8WithoutMark(bytes);
                // The page chosen when stray bytes play no part, as the baseline for the reading
                // below.
                const CodePage before = utf8 ? Utf8 : ChooseLegacyCodePage(bytes, code);
                const UnmarkedReading now = ReadUnmarked(bytes, code, LooksLikeUTF8(bytes));
                ++legacy;
                // A reading that reports strays counts as changed even if its page equals the
                // baseline.
                if (now.strays || now.codePage != before) {
                    ++changed;
                    std::printf("  changed: %s, %s\n", situation.name, c.name.c_str());
                }
                // Two strays need at least four suitable letters, so the mixed total can be
                // smaller than the legacy one.
                const std::string withStrays = WithStrays(c.text, language.codePage, 2);
                if (withStrays.empty()) continue;
                ++mixed;
                const FileReading read = ReadFileBytes(withStrays, code);
                // Both sides are normalized, so a difference only between composed and decomposed
                // letters is no miss.
                const bool ok = Nfc(read.text) == Nfc(c.text);
                right += ok;
                // Misses are listed when the variable is set, even to an empty value. The
                // temporary string behind c_str() lives until the printf call is finished.
                if (!ok && std::getenv("ONDREL_MIXED_MISSES"))
                    std::printf("  miss: %s, %s: %s\n", situation.name, c.name.c_str(),
                                read.strays
                                    ? ("strays read in " + std::to_string(read.strays->codePage)).c_str()
                                    : "not mixed");
            }
        }
        std::printf(
            "%-28s legacy texts whose reading changed %zu/%zu; two stray letters read right %zu/%zu\n",
            situation.name, changed, legacy, right, mixed);
    }
    return 0;
}
