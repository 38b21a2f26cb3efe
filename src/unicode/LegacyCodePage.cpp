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

namespace ondrel {
namespace {

// Every page a file may be read in, when the hints fail.
constexpr std::array<CodePage, 13> LegacyPages = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                                                  1257, 1258, 874,  932,  936,  949};
constexpr CodePage BigFive = 950;

// An answer that reads at least this well is kept.
constexpr double PlausibleText = 0.55;
// Another page takes the place of an implausible answer only when it reads
// better by this much.
constexpr double ClearlyBetter = 0.2;
// Nor with fewer letters beyond ASCII than this to go on.
constexpr std::size_t EnoughLetters = 4;

// The locale a language code names; codes with anything but ASCII name none.
std::optional<AnsiLocale> LocaleOfCode(std::u16string_view langCode) {
    std::string name;
    for (const char16_t c : langCode) {
        if (c == 0 || c >= 0x80) return std::nullopt;
        name.push_back(static_cast<char>(c));
    }
    return FindAnsiLocale(name);
}

// One language of each kind Windows gives a page, read from its table once:
// those with letter pairs, or where a page has none of them (the
// double-byte pages), those it has. Exemplars alone find some language's
// letters in many a misread page: 1253's Greek read in 1251 is Cyrillic
// letters all the same.
const std::vector<TextLanguage>& LanguagesOfPage(CodePage codePage) {
    static const std::map<CodePage, std::vector<TextLanguage>> byPage = [] {
        std::map<CodePage, std::vector<TextLanguage>> pages;
        for (const AnsiLocale& locale : AllAnsiLocales()) {
            auto language = TextLanguageForLocale(locale.name);
            if (!language) continue;
            std::vector<TextLanguage>& languages = pages[locale.codePage];
            bool known = false;
            for (const TextLanguage& other : languages)
                known = known || (other.exemplars.SameAs(language->exemplars) &&
                                  other.pairs.has_value() == language->pairs.has_value() &&
                                  (!other.pairs || other.pairs->SameAs(*language->pairs)));
            if (!known) languages.push_back(*language);
        }
        for (auto& [page, languages] : pages) {
            const bool paired = std::any_of(languages.begin(), languages.end(), [](const auto& l) { return l.pairs.has_value(); });
            if (paired) std::erase_if(languages, [](const TextLanguage& l) { return !l.pairs; });
        }
        return pages;
    }();
    static const std::vector<TextLanguage> none;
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

Reading Judge(std::string_view content, CodePage codePage, const std::optional<TextLanguage>& first,
              const std::vector<TextLanguage>& others, bool untilPlausible) {
    Reading reading{codePage, std::nullopt};
    auto consider = [&](const TextLanguage& language) {
        const auto evidence = Plausibility(content, codePage, language);
        if (evidence && (!reading.evidence || evidence->Overall() > reading.Overall())) reading.evidence = evidence;
    };
    if (first) consider(*first);
    for (const TextLanguage& language : others) {
        if (untilPlausible && reading.Overall() >= PlausibleText) break;
        consider(language);
    }
    return reading;
}

// Whose letters the user's code page is judged by first: the user's
// language, or, in C, POSIX or a locale without ANSI code page, English.
std::optional<TextLanguage> UserLanguage(const std::optional<AnsiLocale>& user) {
    if (user)
        if (auto language = TextLanguageForLocale(user->name)) return language;
    return TextLanguageForLocale("en");
}

// The hints' answer: the user's page, or the code's where its language's
// characters read better there.
struct HintedAnswer {
    CodePage codePage;
    std::optional<TextLanguage> language;
};

HintedAnswer AnswerOfHints(std::string_view content, std::u16string_view langCode, CodePage userPage) {
    HintedAnswer answer{userPage, UserLanguage(SystemAnsiLocale())};
    if (!answer.language) return answer;
    const auto forUser = Plausibility(content, userPage, *answer.language);
    if (!forUser) return answer;
    double best = forUser->characters;

    // The code's page, or both pages of a language written in two scripts.
    std::vector<AnsiLocale> coded;
    if (const auto locale = LocaleOfCode(langCode)) {
        coded.push_back(*locale);
        if (const auto other = OtherScriptLocale(*locale)) coded.push_back(*other);
    }
    for (const AnsiLocale& locale : coded) {
        if (locale.codePage == userPage || !IsSupportedAnsiCodePage(locale.codePage)) continue;
        auto language = TextLanguageForLocale(locale.name);
        if (!language) continue;
        const auto forCode = Plausibility(content, locale.codePage, *language);
        if (forCode && forCode->characters > best) {
            best = forCode->characters;
            answer = {locale.codePage, std::move(language)};
        }
    }
    return answer;
}

}  // namespace

CodePage ChooseLegacyCodePage(std::string_view content, std::u16string_view langCode) {
    const CodePage userPage = SystemAnsiCodePage();
    const HintedAnswer hinted = AnswerOfHints(content, langCode, userPage);
    auto result = [&](CodePage codePage) { return codePage == userPage ? SystemAnsi : codePage; };

    const Reading answer = Judge(content, hinted.codePage, hinted.language, LanguagesOfPage(hinted.codePage), true);
    if (!answer.evidence || answer.Overall() >= PlausibleText) return result(answer.codePage);

    Reading best = answer;
    auto consider = [&](CodePage codePage) {
        if (codePage == answer.codePage) return;
        const Reading reading = Judge(content, codePage, std::nullopt, LanguagesOfPage(codePage), false);
        if (reading.evidence && reading.Overall() > best.Overall()) best = reading;
    };
    for (const CodePage codePage : LegacyPages) consider(codePage);
    consider(BigFive);
    const bool clearly = best.Overall() > answer.Overall() + ClearlyBetter && best.evidence->letters >= EnoughLetters;
    return result(clearly ? best.codePage : answer.codePage);
}

}  // namespace ondrel
