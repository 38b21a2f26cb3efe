// How often the legacy code page is chosen right for the real texts of
// tests/data/texts, in the situations a user meets: the file's own session
// or an English one, with "(None)", the file's own language code or another
// language's. Prints one row per situation, right/total.
//
//   ondrel_evaluate_detection [--misses] [--per-language] [--markdown] [--language TAG] [--cases DIR]
//   ondrel_evaluate_detection --weak [--misses]
//   ondrel_evaluate_detection --glance
//   ondrel_evaluate_detection --mixed
//
// --language TAG measures the texts of one language only. --weak measures
// content that no page reads as a language instead; --glance compares the
// glance with the full search on both sets.
//
// --markdown prints the table as Markdown rows: situation, short cues,
// subtitles, all, with a column left for uchardet (tools/detection/measure.sh).
//
// --cases DIR writes every case as DIR/NAME.srt (legacy bytes) and
// DIR/NAME.expected (UTF-8), for tools/detection/uchardet_score.py.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "LegacyCodePage.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/LegacyText.h"
#include "support/TextSet.h"
#include "support/WeakEvidence.h"

namespace {

using namespace ondrel;
using namespace ondrel::test;

using Situation = SetSituation;

constexpr Situation Situations[] = {
    {"own session, (None)", false, Situation::None},
    {"English session, own code", true, Situation::Own},
    {"English session, another code", true, Situation::Other},
    {"own session, another code", false, Situation::Other},
    {"English session, (None)", true, Situation::None},
};

// Content that no page reads as a language (tests/support/WeakEvidence):
// how often each page's own session keeps it, and how often an English
// session keeps 1252 (or takes the content's own page).
int MeasureWeakEvidence(bool misses) {
    std::size_t keptOwn = 0, keptEnglish = 0, total = 0;
    for (const PageSession& page : PageSessions()) {
        std::vector<WeakCase> cases = DumpsAndLists(page.codePage);
        const std::size_t dumps = cases.size();
        for (WeakCase& c : RandomInputs(page.codePage, 1000, 1)) cases.push_back(std::move(c));
        std::size_t own = 0, ownDumps = 0, english = 0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            LegacyChoice choice;
            {
                const SessionLocale session(page.locale);
                choice = ExplainLegacyCodePage(cases[i].bytes, u"(None)");
            }
            const bool ok = choice.codePage == SystemAnsi;
            own += ok;
            ownDumps += ok && i < dumps;
            if (!ok && misses)
                std::printf("  moved: %-44s %s\n", cases[i].name.c_str(),
                            DescribeLegacyChoice(choice).c_str());
            const SessionLocale session("en_US.UTF-8");
            const CodePage chosen = ExplainLegacyCodePage(cases[i].bytes, u"(None)").resolved;
            english += chosen == 1252 || chosen == page.codePage;
        }
        std::printf(
            "%-6d %-12s own session: dumps and lists %zu/%zu, random %zu/%zu; English session %zu/%zu\n",
            page.codePage, page.locale, ownDumps, dumps, own - ownDumps, cases.size() - dumps, english,
            cases.size());
        keptOwn += own;
        keptEnglish += english;
        total += cases.size();
    }
    std::printf("own session kept %zu/%zu, English session %zu/%zu\n", keptOwn, total, keptEnglish, total);
    return 0;
}

// Every case of the real-text set in every situation, and every weak input
// in its page's session and an English one: the glance and the full search
// must choose alike.
int CompareGlanceWithFullSearch() {
    std::size_t cases = 0, differ = 0;
    auto compare = [&](const std::string& bytes, const std::string& code, const std::string& name) {
        const std::u16string langCode = Utf8ToText(code);
        const CodePage glanced = ExplainLegacyCodePage(bytes, langCode, Search::Glance).resolved;
        const CodePage full = ExplainLegacyCodePage(bytes, langCode, Search::Full).resolved;
        ++cases;
        if (glanced != full) {
            ++differ;
            std::printf("  differ: %s with %s: glance %d, full %d\n", name.c_str(), code.c_str(), glanced,
                        full);
        }
    };
    for (const Situation& situation : Situations)
        for (const SetLanguage& language : TextSet()) {
            const SessionLocale session(situation.englishSession ? "en_US.UTF-8" : language.locale);
            const auto all = CasesOf(language);
            for (std::size_t k = 0; k < all.size(); ++k) {
                const std::string code = CodeIn(situation, language, k);
                compare(LegacyBytes(all[k].text, language.codePage), code, all[k].name);
            }
        }
    for (const PageSession& page : PageSessions()) {
        std::vector<WeakCase> weak = DumpsAndLists(page.codePage);
        for (WeakCase& c : RandomInputs(page.codePage, 1000, 1)) weak.push_back(std::move(c));
        for (const char* locale : {page.locale, "en_US.UTF-8"}) {
            const SessionLocale session(locale);
            for (const WeakCase& c : weak) compare(c.bytes, "(None)", c.name);
        }
    }
    std::printf("glance and full search: %zu of %zu cases alike\n", cases - differ, cases);
    return differ == 0 ? 0 : 1;
}

}  // namespace

int MeasureMixedUtf8();

int main(int argc, char** argv) {
    bool misses = false, perLanguage = false, markdown = false, weak = false, glance = false;
    std::string casesDir, only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--misses"))
            misses = true;
        else if (!std::strcmp(argv[i], "--per-language"))
            perLanguage = true;
        else if (!std::strcmp(argv[i], "--markdown"))
            markdown = true;
        else if (!std::strcmp(argv[i], "--weak"))
            weak = true;
        else if (!std::strcmp(argv[i], "--glance"))
            glance = true;
        else if (!std::strcmp(argv[i], "--mixed"))
            return MeasureMixedUtf8();
        else if (!std::strcmp(argv[i], "--language") && i + 1 < argc)
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--cases") && i + 1 < argc)
            casesDir = argv[++i];
        else {
            std::fprintf(
                stderr, "usage: %s [--misses] [--per-language] [--markdown] [--language TAG] [--cases DIR]\n",
                argv[0]);
            return 2;
        }
    }
    if (weak) return MeasureWeakEvidence(misses);
    if (glance) return CompareGlanceWithFullSearch();
    if (!casesDir.empty()) {
        std::filesystem::create_directories(casesDir);
        for (const SetLanguage& language : TextSet())
            for (const SetCase& c : CasesOf(language)) {
                std::ofstream(casesDir + "/" + c.name + ".srt", std::ios::binary)
                    << LegacyBytes(c.text, language.codePage);
                std::ofstream(casesDir + "/" + c.name + ".expected", std::ios::binary) << TextToUtf8(c.text);
            }
    }
    for (const Situation& situation : Situations) {
        std::size_t right = 0, total = 0, cueRight = 0, cues = 0;
        std::map<std::string, std::pair<std::size_t, std::size_t>> byLanguage;
        for (const SetLanguage& language : TextSet()) {
            if (!only.empty() && language.tag != only) continue;
            const SessionLocale session(situation.englishSession ? "en_US.UTF-8" : language.locale);
            const auto cases = CasesOf(language);
            for (std::size_t k = 0; k < cases.size(); ++k) {
                const std::string code = CodeIn(situation, language, k);
                const std::string bytes = LegacyBytes(cases[k].text, language.codePage);
                const CodePage chosen = ChooseLegacyCodePage(bytes, Utf8ToText(code));
                const bool ok = Nfc(BytesToText(bytes, chosen)) == Nfc(cases[k].text);
                right += ok;
                ++total;
                if (cases[k].name.find(".cue") != std::string::npos) {
                    cueRight += ok;
                    ++cues;
                }
                auto& [r, t] = byLanguage[language.tag];
                r += ok;
                ++t;
                if (!ok && misses) {
                    const LegacyChoice choice = ExplainLegacyCodePage(bytes, Utf8ToText(code));
                    const PageEvidence right = EvidenceOfPage(bytes, language.codePage);
                    std::printf("  miss: %-28s %-14s code %-7s -> %d: %s; its own page reads %.1f bits\n",
                                situation.name, cases[k].name.c_str(), code.c_str(),
                                chosen == SystemAnsi ? 0 : chosen, DescribeLegacyChoice(choice).c_str(),
                                right.evidence / static_cast<double>(Bit));
                }
            }
        }
        if (markdown)
            std::printf("| %s | %zu/%zu | %zu/%zu | %zu/%zu (%.1f%%) |\n", situation.name, cueRight, cues,
                        right - cueRight, total - cues, right, total,
                        100.0 * static_cast<double>(right) / static_cast<double>(total));
        else
            std::printf("%-32s %zu/%zu\n", situation.name, right, total);
        if (perLanguage)
            for (const auto& [tag, counts] : byLanguage)
                if (counts.first != counts.second)
                    std::printf("    %-8s %zu/%zu\n", tag.c_str(), counts.first, counts.second);
    }
    return 0;
}
