#include "unicode/LegacyCodePage.h"

#include <optional>
#include <string>

#include "unicode/AnsiCodePage.h"
#include "unicode/ExemplarSets.h"
#include "unicode/Plausibility.h"
#include "unicode/SystemCodePage.h"

namespace ondrel {
namespace {

// The locale a language code names; codes with anything but ASCII name none.
std::optional<AnsiLocale> LocaleOfCode(std::u16string_view langCode) {
    std::string name;
    for (const char16_t c : langCode) {
        if (c == 0 || c >= 0x80) return std::nullopt;
        name.push_back(static_cast<char>(c));
    }
    return FindAnsiLocale(name);
}

// Whose letters the user's code page is judged by: the user's language, or,
// in C, POSIX or a locale without ANSI code page (1252 then), English.
std::optional<ExemplarSet> UserLanguage(const std::optional<AnsiLocale>& user) {
    if (user)
        if (auto set = ExemplarsForLocale(user->name)) return set;
    return ExemplarsForLocale("en");
}

}  // namespace

CodePage ChooseLegacyCodePage(std::string_view content, std::u16string_view langCode) {
    const auto coded = LocaleOfCode(langCode);
    const CodePage userPage = SystemAnsiCodePage();
    if (!coded || coded->codePage == userPage || !IsSupportedAnsiCodePage(coded->codePage)) return SystemAnsi;
    const auto codedLanguage = ExemplarsForLocale(coded->name);
    const auto userLanguage = UserLanguage(SystemAnsiLocale());
    if (!codedLanguage || !userLanguage) return SystemAnsi;

    const auto forCode = Plausibility(content, coded->codePage, *codedLanguage);
    const auto forSystem = Plausibility(content, userPage, *userLanguage);
    if (!forCode || !forSystem || *forCode <= *forSystem) return SystemAnsi;
    return coded->codePage;
}

}  // namespace ondrel
