#include "LegacyCodePage.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "AnsiPages.h"
#include "Plausibility.h"
#include "SystemCodePage.h"
#include "Utf8.h"

namespace ondrel {
namespace {

// Every page a file may be read in, when the hints fail.
constexpr std::array<CodePage, 14> LegacyPages = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                                                  1257, 1258, 874,  932,  936,  949,  950};

// An answer that reads at least this well is kept.
constexpr double PlausibleText = 0.8;
// Another page takes the place of an implausible answer only when it reads
// better by this much, and by a part of SmallSample for each letter beyond
// ASCII fewer than one: two letters say little.
constexpr double ClearlyBetter = 0.2;
constexpr double SmallSample = 0.4;
// How much of the text the pages are read in: 768 bytes from the first
// byte beyond ASCII holds enough words, and every page may be read in it.
constexpr std::size_t JudgedBytes = 768;
// The other pages are first read in this much, and read in full where
// they come within GlanceMargin of the best of them.
constexpr std::size_t GlanceBytes = 128;
constexpr double GlanceMargin = 0.3;
// Of a page's languages, so many are read in full after the glance.
constexpr std::size_t ReadInFull = 2;
// Nor with fewer letters beyond ASCII than this to go on.
constexpr std::size_t EnoughLetters = 2;

// The locale a language code names; codes with anything but ASCII name none.
std::optional<AnsiLocale> LocaleOfCode(std::u16string_view langCode) {
    std::string name;
    for (const char16_t c : langCode) {
        if (c == 0 || c >= 0x80) return std::nullopt;
        name.push_back(static_cast<char>(c));
    }
    return FindAnsiLocale(name);
}

// The languages a page is judged by: those with letter pairs whose Windows
// locale has the page, or on a page without any (the double-byte pages),
// one for each set of exemplar characters of its locales. Exemplars alone
// find some language's letters in many a misread page: 1253's Greek read in
// 1251 is Cyrillic letters all the same.
const std::vector<TextLanguage>& LanguagesOfPage(CodePage codePage) {
    using ByPage = std::map<CodePage, std::vector<TextLanguage>>;
    static const ByPage withPairs = [] {
        ByPage pages;
        for (const LetterPairModel& model : AllLetterPairModels())
            if (auto language = TextLanguageOfModel(model))
                pages[model.CodePage()].push_back(std::move(*language));
        return pages;
    }();
    static const std::vector<TextLanguage> none;
    if (const auto it = withPairs.find(codePage); it != withPairs.end()) return it->second;
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page || !page->IsDoubleByte()) return none;
    // Built when first asked for: a Latin or Cyrillic text never is.
    static const ByPage doubleByte = [] {
        ByPage pages;
        for (const AnsiLocale& locale : AllAnsiLocales()) {
            const ansi::PageSpec* page = ansi::FindPage(locale.codePage);
            if (!page || !page->IsDoubleByte()) continue;
            std::vector<TextLanguage>& languages = pages[locale.codePage];
            const auto exemplars = ExemplarsForLocale(locale.name);
            if (!exemplars || std::any_of(languages.begin(), languages.end(),
                                          [&](const auto& l) { return l.exemplars.SameAs(*exemplars); }))
                continue;
            if (auto language = TextLanguageForLocale(locale.name)) languages.push_back(std::move(*language));
        }
        return pages;
    }();
    const auto it = doubleByte.find(codePage);
    return it == doubleByte.end() ? none : it->second;
}

// The best reading of a page among some languages.
struct Reading {
    CodePage codePage;
    std::optional<Evidence> evidence;  // none: no evidence either way

    double Overall() const { return evidence ? evidence->Overall() : -1; }
};

// A page's languages by how well they read it at a glance, best first.
using Glanced = std::vector<std::pair<double, const TextLanguage*>>;

// The text as it is judged: in full (JudgedBytes), and at a glance; each
// page read in full once, and glanced at with its languages once.
class Samples {
public:
    explicit Samples(std::string_view content) : full_(content, JudgedBytes), glance_(content, GlanceBytes) {}
    const LegacySample& Full() const { return full_; }

    const PageReading& ReadInFull(CodePage codePage) const {
        for (const PageReading& reading : readings_)
            if (reading.Page() == codePage) return reading;
        return readings_.emplace_back(full_, codePage);
    }

    const Glanced& GlanceAt(CodePage codePage) const {
        for (const auto& [page, glanced] : glances_)
            if (page == codePage) return glanced;
        Glanced glanced;
        const PageReading glance(glance_, codePage);
        for (const TextLanguage& language : LanguagesOfPage(codePage))
            if (const auto evidence = glance.For(language))
                glanced.emplace_back(evidence->Overall(), &language);
        std::sort(glanced.begin(), glanced.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        return glances_.emplace_back(codePage, std::move(glanced)).second;
    }

private:
    LegacySample full_;
    LegacySample glance_;
    mutable std::deque<PageReading> readings_;
    mutable std::deque<std::pair<CodePage, Glanced>> glances_;
};

// A page read with its languages. The `first` ones are read in full, and
// one that finds the text plausible ends it. The page's own are glanced at,
// and the few that read best there are read in full.
Reading Read(const Samples& samples, CodePage codePage, const std::vector<TextLanguage>& first,
             bool withOthers) {
    Reading reading{codePage, std::nullopt};
    const PageReading& full = samples.ReadInFull(codePage);
    auto take = [&](const std::optional<Evidence>& evidence) {
        if (evidence && (!reading.evidence || evidence->Overall() > reading.Overall()))
            reading.evidence = evidence;
    };
    for (const TextLanguage& language : first) {
        take(full.For(language));
        if (reading.Overall() >= PlausibleText) return reading;
    }
    if (!withOthers) return reading;
    const std::vector<TextLanguage>& others = LanguagesOfPage(codePage);
    if (others.size() <= ReadInFull) {
        for (const TextLanguage& language : others) take(full.For(language));
        return reading;
    }
    const Glanced& glanced = samples.GlanceAt(codePage);
    for (std::size_t i = 0; i < std::min(glanced.size(), ReadInFull); ++i) take(full.For(*glanced[i].second));
    return reading;
}

// A double-byte page whose lead bytes are often followed by a byte that no
// pair of it ends in (below 0x40: spaces, digits, line breaks) cannot be
// the text's: Cyrillic or Latin text read so.
bool Unframed(std::string_view sample, CodePage codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page || !page->IsDoubleByte()) return false;
    std::size_t leads = 0, cut = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); ++i) {
        if (!page->IsLeadByte(static_cast<unsigned char>(sample[i]))) continue;
        ++leads;
        cut += static_cast<unsigned char>(sample[i + 1]) < 0x40;
        ++i;
    }
    return cut * 10 > leads;
}

// The best a page can read at a glance, to pass over the pages far below.
double Glance(const Samples& samples, CodePage codePage) {
    if (Unframed(samples.Full().Raw(), codePage)) return -2;
    const Glanced& glanced = samples.GlanceAt(codePage);
    return glanced.empty() ? -2 : glanced.front().first;
}

// Which bytes beyond ASCII the sample that is judged holds.
using ByteSet = std::array<bool, 256>;

ByteSet BytesOf(std::string_view sample) {
    ByteSet used{};
    for (const char c : sample) used[static_cast<unsigned char>(c)] = true;
    return used;
}

// Two single-byte pages that decode those bytes alike.
bool SameText(const ByteSet& used, CodePage a, CodePage b) {
    const auto* tableA = SingleByteTable(a);
    const auto* tableB = SingleByteTable(b);
    if (!tableA || !tableB) return false;
    for (unsigned byte = 0x80; byte < 256; ++byte)
        if (used[byte] && (*tableA)[byte] != (*tableB)[byte]) return false;
    return true;
}

// Whose letters the user's code page is judged by first: the user's
// language, or, in C, POSIX or a locale without ANSI code page, English.
std::optional<TextLanguage> UserLanguage(const std::optional<AnsiLocale>& user) {
    if (user)
        if (auto language = TextLanguageForLocale(user->name)) return language;
    return TextLanguageForLocale("en");
}

// The hints' answer: the user's page, or the code's where its language's
// characters read better there; with the languages it is first judged by
// (the code's, where it names the answer's page, then the user's).
struct HintedAnswer {
    CodePage codePage;
    std::vector<TextLanguage> languages;
};

HintedAnswer AnswerOfHints(const Samples& samples, std::u16string_view langCode, CodePage userPage) {
    // The code's page, or both pages of a language written in two scripts.
    std::vector<AnsiLocale> coded;
    if (const auto locale = LocaleOfCode(langCode)) {
        coded.push_back(*locale);
        if (const auto other = OtherScriptLocale(*locale)) coded.push_back(*other);
    }
    HintedAnswer answer{userPage, {}};
    for (const AnsiLocale& locale : coded)
        if (locale.codePage == userPage)
            if (auto language = TextLanguageForLocale(locale.name))
                answer.languages.push_back(std::move(*language));
    const auto user = UserLanguage(SystemAnsiLocale());
    if (user) answer.languages.push_back(*user);

    std::optional<double> best;
    for (const AnsiLocale& locale : coded) {
        if (locale.codePage == userPage || !IsSupportedAnsiCodePage(locale.codePage) || !user) continue;
        auto language = TextLanguageForLocale(locale.name);
        if (!language) continue;
        if (!best) {
            const auto forUser = samples.ReadInFull(userPage).For(*user);
            if (!forUser) return answer;
            best = forUser->characters;
        }
        const auto forCode = samples.ReadInFull(locale.codePage).For(*language);
        if (forCode && forCode->characters > *best) {
            best = forCode->characters;
            answer = {locale.codePage, {std::move(*language)}};
        }
    }
    return answer;
}

}  // namespace

CodePage ChooseLegacyCodePage(std::string_view content, std::u16string_view langCode) {
    const CodePage userPage = SystemAnsiCodePage();
    const Samples samples(content);
    const HintedAnswer hinted = AnswerOfHints(samples, langCode, userPage);
    auto result = [&](CodePage codePage) { return codePage == userPage ? SystemAnsi : codePage; };

    const Reading answer = Read(samples, hinted.codePage, hinted.languages, true);
    if (!answer.evidence || answer.Overall() >= PlausibleText) return result(answer.codePage);

    // Every other page is read at a glance first, and only those that come
    // near the best of them are read in full. A page that gives the same
    // text is the same reading, judged by its languages too: Albanian's ë
    // reads alike in 1250 and 1252.
    const ByteSet used = BytesOf(samples.Full().Raw());
    std::vector<CodePage> sameText;
    std::vector<std::pair<CodePage, double>> glanced;
    double bestGlance = -2;
    auto look = [&](CodePage codePage) {
        if (codePage == answer.codePage) return;
        if (SameText(used, codePage, answer.codePage)) {
            sameText.push_back(codePage);
            return;
        }
        const double glance = Glance(samples, codePage);
        glanced.emplace_back(codePage, glance);
        bestGlance = std::max(bestGlance, glance);
    };
    for (const CodePage codePage : LegacyPages) look(codePage);
    // Read in full: the pages near the best glance that may read clearly
    // better than the answer.
    const double wanted = std::max(bestGlance, answer.Overall() + ClearlyBetter) - GlanceMargin;
    std::erase_if(glanced, [&](const auto& page) { return page.second < wanted; });
    if (glanced.empty()) return result(answer.codePage);

    double answerOverall = answer.Overall();
    for (const CodePage codePage : sameText)
        answerOverall = std::max(answerOverall, Read(samples, codePage, {}, true).Overall());
    Reading best = answer;
    for (const auto& [codePage, glance] : glanced) {
        const Reading reading = Read(samples, codePage, {}, true);
        if (reading.evidence && reading.Overall() > best.Overall()) best = reading;
    }
    const std::size_t letters = best.evidence ? best.evidence->letters : 0;
    const bool clearly =
        letters >= EnoughLetters &&
        best.Overall() > answerOverall + ClearlyBetter + SmallSample / static_cast<double>(letters);
    return result(clearly ? best.codePage : answer.codePage);
}

}  // namespace ondrel
