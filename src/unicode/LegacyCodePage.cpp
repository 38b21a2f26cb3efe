#include "unicode/LegacyCodePage.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "unicode/AnsiCodePage.h"
#include "unicode/Plausibility.h"
#include "unicode/SystemCodePage.h"
#include "unicode/Utf8.h"

namespace ondrel {
namespace {

// Every page a file may be read in, when the hints fail.
constexpr std::array<CodePage, 13> LegacyPages = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                                                  1257, 1258, 874,  932,  936,  949};
constexpr CodePage BigFive = 950;

// An answer that reads at least this well is kept.
constexpr double PlausibleText = 0.8;
// Another page takes the place of an implausible answer only when it reads
// better by this much, and by a part of SmallSample for each letter beyond
// ASCII fewer than one: two letters say little.
constexpr double ClearlyBetter = 0.2;
constexpr double SmallSample = 0.4;
// How much of the text the answer and the other pages are read in: a
// kilobyte from the first byte beyond ASCII holds enough words, and every
// page and language is read in it when the hints fail.
constexpr std::size_t JudgedBytes = 1024;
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

// One language of each kind Windows gives a page, read from its table once.
struct PageLanguages {
    std::vector<TextLanguage> all;
    // Those with letter pairs, or where a page has none of them (the
    // double-byte pages), all: what finds a reading plausible. Exemplars
    // alone find some language's letters in many a misread page: 1253's
    // Greek read in 1251 is Cyrillic letters all the same.
    std::vector<TextLanguage> judges;
};

const PageLanguages& LanguagesOfPage(CodePage codePage) {
    static const std::map<CodePage, PageLanguages> byPage = [] {
        std::map<CodePage, PageLanguages> pages;
        for (const AnsiLocale& locale : AllAnsiLocales()) {
            auto language = TextLanguageForLocale(locale.name);
            if (!language) continue;
            std::vector<TextLanguage>& languages = pages[locale.codePage].all;
            bool known = false;
            for (const TextLanguage& other : languages)
                known = known || (other.exemplars.SameAs(language->exemplars) &&
                                  other.pairs.has_value() == language->pairs.has_value() &&
                                  (!other.pairs || other.pairs->SameAs(*language->pairs)));
            if (!known) languages.push_back(*language);
        }
        for (auto& [page, languages] : pages) {
            for (const TextLanguage& language : languages.all)
                if (language.pairs) languages.judges.push_back(language);
            if (languages.judges.empty()) languages.judges = languages.all;
        }
        return pages;
    }();
    static const PageLanguages none;
    const auto it = byPage.find(codePage);
    return it == byPage.end() ? none : it->second;
}

// The best reading of a page among some languages; with `untilPlausible`
// the first that finds the text plausible ends the search.
struct Reading {
    CodePage codePage;
    std::optional<Evidence> evidence;  // none: no evidence either way

    double Overall() const { return evidence ? evidence->Overall() : -1; }
};

Reading Judge(const LegacySample& sample, CodePage codePage, const std::vector<TextLanguage>& first,
              const std::vector<TextLanguage>& others, bool untilPlausible) {
    Reading reading{codePage, std::nullopt};
    auto consider = [&](const TextLanguage& language) {
        const auto evidence = Plausibility(sample, codePage, language);
        if (evidence && (!reading.evidence || evidence->Overall() > reading.Overall())) reading.evidence = evidence;
    };
    for (const TextLanguage& language : first) {
        if (untilPlausible && reading.Overall() >= PlausibleText) break;
        consider(language);
    }
    for (const TextLanguage& language : others) {
        if (untilPlausible && reading.Overall() >= PlausibleText) break;
        consider(language);
    }
    return reading;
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

HintedAnswer AnswerOfHints(const LegacySample& sample, std::u16string_view langCode, CodePage userPage) {
    // The code's page, or both pages of a language written in two scripts.
    std::vector<AnsiLocale> coded;
    if (const auto locale = LocaleOfCode(langCode)) {
        coded.push_back(*locale);
        if (const auto other = OtherScriptLocale(*locale)) coded.push_back(*other);
    }
    HintedAnswer answer{userPage, {}};
    for (const AnsiLocale& locale : coded)
        if (locale.codePage == userPage)
            if (auto language = TextLanguageForLocale(locale.name)) answer.languages.push_back(std::move(*language));
    const auto user = UserLanguage(SystemAnsiLocale());
    if (user) answer.languages.push_back(*user);

    std::optional<double> best;
    for (const AnsiLocale& locale : coded) {
        if (locale.codePage == userPage || !IsSupportedAnsiCodePage(locale.codePage) || !user) continue;
        auto language = TextLanguageForLocale(locale.name);
        if (!language) continue;
        if (!best) {
            const auto forUser = Plausibility(sample, userPage, *user);
            if (!forUser) return answer;
            best = forUser->characters;
        }
        const auto forCode = Plausibility(sample, locale.codePage, *language);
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
    const LegacySample whole(content);
    const HintedAnswer hinted = AnswerOfHints(whole, langCode, userPage);
    auto result = [&](CodePage codePage) { return codePage == userPage ? SystemAnsi : codePage; };

    const LegacySample sample(content, JudgedBytes);
    const Reading answer = Judge(sample, hinted.codePage, hinted.languages, LanguagesOfPage(hinted.codePage).judges, true);
    if (!answer.evidence || answer.Overall() >= PlausibleText) return result(answer.codePage);

    // A page that gives the same text is the same reading, judged by its
    // languages too: Albanian's ë reads alike in 1250 and 1252.
    const ByteSet used = BytesOf(sample.Raw());
    double answerOverall = answer.Overall();
    Reading best = answer;
    auto consider = [&](CodePage codePage) {
        if (codePage == answer.codePage) return;
        const Reading reading = Judge(sample, codePage, {}, LanguagesOfPage(codePage).judges, false);
        if (!reading.evidence) return;
        if (SameText(used, codePage, answer.codePage))
            answerOverall = std::max(answerOverall, reading.Overall());
        else if (reading.Overall() > best.Overall())
            best = reading;
    };
    for (const CodePage codePage : LegacyPages) consider(codePage);
    consider(BigFive);
    const std::size_t letters = best.evidence ? best.evidence->letters : 0;
    const bool clearly = letters >= EnoughLetters &&
                         best.Overall() > answerOverall + ClearlyBetter + SmallSample / static_cast<double>(letters);
    return result(clearly ? best.codePage : answer.codePage);
}

}  // namespace ondrel
