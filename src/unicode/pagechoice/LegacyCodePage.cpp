#include "LegacyCodePage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "AnsiCodePage.h"
#include "AnsiPages.h"
#include "ChoiceRule.h"
#include "LanguageNames.h"
#include "LetterPairs.h"
#include "PageReading.h"
#include "SystemCodePage.h"

namespace ondrel {
namespace {

// Every page a file may be read in.
constexpr std::array<CodePage, 14> LegacyPages = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                                                  1257, 1258, 874,  932,  936,  949,  950};

// How much of the text is read, from the first byte beyond ASCII: every
// page is read in all of it. Twice as much chose no page differently on the
// evaluation sets, half as much two cases in 634 worse.
constexpr std::size_t JudgedBytes = 1024;
// The glance: so much of the sample, and how far below the user's page a
// page may read there and still be read in full.
// (A speed-up: `ondrel_evaluate_detection --glance` shows that it chooses
// as the full search does on the evaluation sets.)
constexpr std::size_t GlanceBytes = 256;
constexpr QuarterBits GlanceMargin = 16 * Bit;
// A code's page that leads the user's by this much more than the rule asks
// needs no other page read (16 already chose alike on both sets).
constexpr QuarterBits DecisiveLead = 64 * Bit;

// The locale a language code names; codes with anything but ASCII name none.
std::optional<AnsiLocale> LocaleOfCode(std::u16string_view langCode) {
    std::string name;
    for (const char16_t c : langCode) {
        if (c == 0 || c >= 0x80) return std::nullopt;
        name.push_back(static_cast<char>(c));
    }
    return FindAnsiLocale(name);
}

// The letter pairs of the language the code names.
std::optional<LetterPairModel> LetterPairsOfCode(std::u16string_view langCode) {
    const auto locale = LocaleOfCode(langCode);
    if (!locale) return std::nullopt;
    return LetterPairsForLocale(locale->name);
}

// The pages the code names: its locale's, and for a language written in two
// scripts the other one's too.
std::vector<CodePage> PagesOfCode(std::u16string_view langCode) {
    std::vector<CodePage> pages;
    if (const auto locale = LocaleOfCode(langCode)) {
        pages.push_back(locale->codePage);
        if (const auto other = OtherScriptLocale(*locale)) pages.push_back(other->codePage);
    }
    std::erase_if(pages, [](CodePage page) { return !IsSupportedAnsiCodePage(page); });
    return pages;
}

bool EnglishSession(const std::optional<AnsiLocale>& user) {
    if (!user) return true;  // C, POSIX, or a locale without ANSI page
    return user->name == "en" || user->name.starts_with("en-");
}

std::string_view DoubleByteLanguage(CodePage codePage) {
    switch (codePage) {
        case 932:
            return "ja";
        case 936:
            return "zh-Hans";
        case 949:
            return "ko";
        default:
            return "zh-Hant";
    }
}

// A page's reading, judged in each language of the pages that read the
// sample as it does, with the language that reads the whole best.
struct Verdict {
    Reading reading;
    std::string_view language;
};

Verdict JudgeIn(const PageReading& page, std::span<const LetterPairModel> models) {
    if (page.IsDoubleByte())
        return {{page.Page(), page.Fixed(), page.Fixed(), false}, DoubleByteLanguage(page.Page())};
    Verdict best{{page.Page(), page.Fixed(), page.Fixed(), false}, {}};
    bool any = false;
    for (const LetterPairModel& model : models) {
        const PageReading::PairWorth pairs = page.PairsIn(model);
        const bool latin = model.WritesAsciiLetters();
        const QuarterBits evidence = page.Fixed() + pairs.sum;
        const QuarterBits asText = evidence + (latin ? pairs.asciiSum : 0);
        if (!any || evidence > best.reading.evidence) best.reading.evidence = evidence;
        if (!any || asText > best.reading.asText) {
            best.reading.asText = asText;
            best.reading.latin = latin;
            best.language = model.Tag();
        }
        any = true;
    }
    return best;
}

Verdict Judge(const PageReading& page, const std::vector<CodePage>& alike) {
    if (page.IsDoubleByte()) return JudgeIn(page, {});
    // Pages that give the same text are one reading, judged by their
    // languages too: Albanian's ë reads alike in 1250 and 1252.
    std::vector<LetterPairModel> models;
    for (const CodePage codePage : alike)
        for (const LetterPairModel& model : LetterPairModelsOfPage(codePage)) models.push_back(model);
    return JudgeIn(page, models);
}

// A double-byte page whose lead bytes are often followed by a byte that no
// pair of it ends in (below 0x40: spaces, digits, line breaks) cannot be
// the text's: Cyrillic or Latin text read so. It is not read further.
bool Unframed(std::string_view sample, CodePage codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page || !page->IsDoubleByte()) return false;
    std::array<bool, 256> isLead{};
    for (unsigned b = 0x80; b < 256; ++b) isLead[b] = page->IsLeadByte(static_cast<unsigned char>(b));
    const auto* bytes = reinterpret_cast<const unsigned char*>(sample.data());
    std::size_t leads = 0, cut = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); ++i) {
        if (!isLead[bytes[i]]) continue;
        ++leads;
        cut += bytes[i + 1] < 0x40;
        ++i;
    }
    return cut * 10 > leads;
}

// The bytes beyond ASCII that the sample holds, each once.
std::vector<unsigned char> HighBytesOf(std::string_view sample) {
    std::array<bool, 256> used{};
    for (const char c : sample) used[static_cast<unsigned char>(c)] = true;
    std::vector<unsigned char> high;
    for (unsigned byte = 0x80; byte < 256; ++byte)
        if (used[byte]) high.push_back(static_cast<unsigned char>(byte));
    return high;
}

using ByteTable = std::array<char16_t, 256>;

// Two single-byte pages that decode those bytes alike.
bool SameText(std::span<const unsigned char> high, const ByteTable* a, const ByteTable* b) {
    if (!a || !b) return false;  // a double-byte page
    for (const unsigned char byte : high)
        if ((*a)[byte] != (*b)[byte]) return false;
    return true;
}

}  // namespace

PageEvidence EvidenceOfPage(std::string_view content, CodePage codePage) {
    const LegacySample sample(content, JudgedBytes);
    const Verdict verdict = Judge(PageReading(sample, codePage), {codePage});
    return {std::string(verdict.language), verdict.reading.evidence};
}

LegacyChoice ExplainLegacyCodePage(std::string_view content, std::u16string_view langCode, Search search) {
    const CodePage userPage = SystemAnsiCodePage();
    // The sample's bytes: the whole of it is laid out only once a page is
    // read in full.
    const std::string_view raw = LegacySample::Span(content, JudgedBytes);
    LegacyChoice choice{SystemAnsi, userPage, LegacyChoice::Why::OnlyAscii, {}, 0, 0};
    if (raw.empty()) return choice;

    const std::vector<CodePage> codePages = PagesOfCode(langCode);
    const std::vector<unsigned char> high = HighBytesOf(raw);
    // Each candidate with the pages that read as it does: the user's page
    // first, then the code's, then the rest in LegacyPages' order.
    std::vector<std::vector<CodePage>> candidates;
    std::vector<const ByteTable*> tables;  // of each candidate's first page
    auto place = [&](CodePage page) {
        const ByteTable* table = SingleByteTable(page);
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (auto& alike = candidates[i]; alike.front() == page || SameText(high, tables[i], table)) {
                if (alike.front() != page) alike.push_back(page);
                return;
            }
        candidates.push_back({page});
        tables.push_back(table);
    };
    place(userPage);
    for (const CodePage page : codePages) place(page);
    for (const CodePage page : LegacyPages) place(page);

    auto isCoded = [&](CodePage page) {
        for (const CodePage coded : codePages)
            if (coded == page) return true;
        return false;
    };
    // The words of a language that the code names but no word list knows
    // say nothing of which page is its.
    const std::optional<LetterPairModel> codeModel = LetterPairsOfCode(langCode);
    const Reading::Hint codeHint = codeModel ? Reading::Hint::Code : Reading::Hint::CodeOfUnknownLanguage;
    // Pages not hinted at are glanced at first, in the start of the sample:
    // one whose lead over the user's page there falls far short of the
    // best lead of the user's and the code's pages there is not read on.
    // And a code's page whose full reading leads the user's by far more
    // than the rule asks is the answer: no other page is glanced at.
    const bool english = EnglishSession(SystemAnsiLocale());
    const QuarterBits lead = english ? rule::EnglishSessionLead : rule::OwnSessionLead;
    const bool glance = search == Search::Glance && raw.size() > GlanceBytes;
    const LegacySample glanceSample(content, glance ? GlanceBytes : 0);
    // Glanced at when first needed: the user's page, each code's page, and
    // the best lead of the user's and the code's pages.
    std::optional<Verdict> userGlance;
    std::vector<std::pair<CodePage, Verdict>> codedGlances;
    std::optional<QuarterBits> hintedAtGlance;
    bool decided = false;
    auto atGlance = [&](const std::vector<CodePage>& alike) {
        return Judge(PageReading(glanceSample, alike.front()), alike);
    };
    auto userAtGlance = [&]() -> const Verdict& {
        if (!userGlance) userGlance = atGlance(candidates.front());
        return *userGlance;
    };
    // The code's page as the early answer below read it, for the glance
    // that follows where it gave none.
    std::optional<PageReading> earlyReading;
    auto codedAtGlance = [&](const std::vector<CodePage>& alike) -> const Verdict& {
        for (const auto& [page, verdict] : codedGlances)
            if (page == alike.front()) return verdict;
        codedGlances.emplace_back(alike.front(), earlyReading && earlyReading->Page() == alike.front()
                                                     ? Judge(*earlyReading, alike)
                                                     : atGlance(alike));
        codedGlances.back().second.reading.hint = codeHint;
        return codedGlances.back().second;
    };
    std::vector<const std::vector<CodePage>*> framedCoded;
    if (glance)
        for (std::size_t i = 1; i < candidates.size(); ++i)
            if (isCoded(candidates[i].front()) && !Unframed(raw, candidates[i].front()))
                framedCoded.push_back(&candidates[i]);
    auto hinted = [&] {
        if (!hintedAtGlance) {
            hintedAtGlance = lead;
            for (const auto* alike : framedCoded)
                hintedAtGlance = std::max(
                    *hintedAtGlance,
                    LeadOver(codedAtGlance(*alike).reading, userAtGlance().reading) + rule::CodeLead);
        }
        return *hintedAtGlance;
    };
    // The one page a code names, when it reads as text already at a glance
    // and there leads the user's page by far more than the rule asks, is
    // the answer: no page is read in full.
    // Judged in the code's language alone where it has letter pairs: a
    // reading of it no better than the page's best, so the answer is never
    // taken on more than the rule would weigh.
    if (glance && framedCoded.size() == 1) {
        const std::vector<CodePage>& alike = *framedCoded.front();
        const bool ownModel =
            codeModel && std::find(alike.begin(), alike.end(), codeModel->CodePage()) != alike.end();
        if (ownModel) earlyReading.emplace(glanceSample, alike.front());
        Verdict coded = ownModel ? JudgeIn(*earlyReading, {&*codeModel, 1}) : codedAtGlance(alike);
        coded.reading.hint = codeHint;
        if (coded.reading.asText >= rule::OwnSessionTextByItself &&
            LeadOver(coded.reading, userAtGlance().reading) + rule::CodeLead >= lead + DecisiveLead) {
            choice.codePage = choice.resolved = coded.reading.codePage;
            choice.why = LegacyChoice::Why::CodesPage;
            choice.language = std::string(coded.language);
            choice.evidence = coded.reading.evidence;
            choice.usersEvidence = userAtGlance().reading.evidence;
            return choice;
        }
    }
    const LegacySample sample(content, JudgedBytes);
    std::vector<Verdict> verdicts;
    for (const auto& alike : candidates) {
        const bool user = verdicts.empty();
        const bool coded = !user && isCoded(alike.front());
        if (glance && !user && !coded && decided) continue;
        if (!user && Unframed(raw, alike.front())) continue;
        if (glance && !user && !coded &&
            LeadOver(atGlance(alike).reading, userAtGlance().reading) < hinted() - GlanceMargin)
            continue;
        verdicts.push_back(Judge(PageReading(sample, alike.front()), alike));
        if (!coded) continue;
        Reading& reading = verdicts.back().reading;
        reading.hint = codeHint;
        decided =
            decided || (glance && reading.asText >= rule::OwnSessionTextByItself &&
                        LeadOver(reading, verdicts.front().reading) + rule::CodeLead >= lead + DecisiveLead);
    }
    std::vector<Reading> others;
    for (std::size_t i = 1; i < verdicts.size(); ++i) others.push_back(verdicts[i].reading);
    const Verdict& user = verdicts.front();
    const std::size_t chosen = ChooseReading(user.reading, others, english);
    const Verdict& best = verdicts[chosen];

    choice.codePage = chosen == 0 ? SystemAnsi : best.reading.codePage;
    choice.resolved = best.reading.codePage;
    choice.why = chosen == 0                                ? LegacyChoice::Why::UsersPage
                 : best.reading.hint != Reading::Hint::None ? LegacyChoice::Why::CodesPage
                                                            : LegacyChoice::Why::ReadsAsText;
    choice.language = std::string(best.language);
    choice.evidence = best.reading.evidence;
    choice.usersEvidence = user.reading.evidence;
    return choice;
}

std::string DescribeLegacyChoice(const LegacyChoice& choice) {
    const std::string page = "Windows-" + std::to_string(choice.resolved);
    const std::string language =
        choice.language.empty() ? std::string() : " (" + std::string(LanguageName(choice.language)) + ")";
    const std::string usersPage = "the session's page " + std::to_string(ResolveCodePage(SystemAnsi));
    switch (choice.why) {
        case LegacyChoice::Why::OnlyAscii:
            return "Read as " + page + ", the session's page: the file holds only ASCII";
        case LegacyChoice::Why::UsersPage:
            return "Read as " + page + language + ", the session's page";
        case LegacyChoice::Why::CodesPage:
        case LegacyChoice::Why::ReadsAsText:
            break;
    }
    std::string line = "Read as " + page + language;
    if (choice.why == LegacyChoice::Why::CodesPage) line += ", the language code's page";
    if (choice.usersEvidence < 0) return line + "; " + usersPage + " reads as no language";
    const QuarterBits better = choice.evidence - choice.usersEvidence;
    if (better <= 0) return line;
    return line + "; it reads as text " + std::to_string(better / Bit) + " bits better than " + usersPage;
}

}  // namespace ondrel
