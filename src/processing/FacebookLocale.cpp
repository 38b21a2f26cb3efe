/*
 * Tells whether a language code is in the table of Facebook locales and, if it is not, finds the
 * nearest one to suggest. LocaleWarningText ties this together: a five-character code without an
 * exact match is looked up again without regard to case or separator, then by language, then by
 * country. The table is constant and no function keeps state, so calls may come in any order and
 * pointers to rows stay valid for the whole run.
 */
#include "FacebookLocale.h"

#include <algorithm>
#include <iterator>

#include "AsciiCase.h"
#include "LanguageCode.h"
#include "Utf8Text.h"

namespace ondrel {
namespace {

constexpr FacebookLocale Table[] = {
#include "FacebookLocaleTable.inc"
};

// Facebook's own exceptions to ll_CC: one locale stands for all countries
// of the language.
constexpr std::string_view UmbrellaLocales[] = {"ar_AR", "es_LA"};

// The two letters of a code's language or country, lower-cased; nothing
// for characters outside ASCII, which no Facebook code has.
std::string Letters(std::u16string_view code, std::size_t at) {
    // The caller checks the code's length first: substr throws when `at` lies beyond the end.
    std::string letters;
    for (const char16_t c : code.substr(at, 2)) {
        if (c >= 0x80) return {};
        letters.push_back(AsciiLower(static_cast<char>(c)));
    }
    return letters;
}

std::string LanguageOf(std::string_view code) {
    return {AsciiLower(code[0]), AsciiLower(code[1])};
}

std::string CountryOf(std::string_view code) {
    return {AsciiLower(code[3]), AsciiLower(code[4])};
}

const FacebookLocale* FindCode(std::string_view code) {
    const auto* row = std::find_if(std::begin(Table), std::end(Table),
                                   [&](const FacebookLocale& l) { return code == l.code; });
    return row == std::end(Table) ? nullptr : row;
}

// An umbrella locale wins, then the row whose country repeats the language ("de" gives de_DE),
// then the language's first row in table order.
const FacebookLocale* OfLanguage(const std::string& language) {
    for (std::string_view umbrella : UmbrellaLocales)
        if (LanguageOf(umbrella) == language) return FindCode(umbrella);
    const FacebookLocale* first = nullptr;
    for (const FacebookLocale& row : Table) {
        if (LanguageOf(row.code) != language) continue;
        if (CountryOf(row.code) == language) return &row;
        if (!first) first = &row;
    }
    return first;
}

// Only where the country has a single locale: "xx_IN" could be any of
// India's many languages.
const FacebookLocale* OnlyOfCountry(const std::string& country) {
    const FacebookLocale* found = nullptr;
    for (const FacebookLocale& row : Table) {
        if (CountryOf(row.code) != country) continue;
        // A second row makes the country ambiguous, so the first is dropped too.
        if (found) return nullptr;
        found = &row;
    }
    return found;
}

}  // namespace

std::span<const FacebookLocale> FacebookLocales() {
    return Table;
}

// Length and ASCII are tested before the conversion to UTF-8; the comparison itself is exact.
bool IsFacebookLocale(std::u16string_view code) {
    if (code.size() != LangCodeLength) return false;
    for (const char16_t c : code)
        if (c >= 0x80) return false;
    return FindCode(TextToUtf8(code)) != nullptr;
}

bool IsUnknownToFacebook(std::u16string_view langCode) {
    return IsCompleteLangCode(langCode) && !IsFacebookLocale(langCode);
}

const FacebookLocale* NearestFacebookLocale(std::u16string_view code) {
    if (code.size() != LangCodeLength) return nullptr;
    // The separator at index 2 is never compared: "de-DE" gives "de" and "de". A half outside
    // ASCII comes back empty, which leaves the other half usable alone.
    const std::string language = Letters(code, 0);
    const std::string country = Letters(code, 3);
    if (language.size() == 2 && country.size() == 2)
        for (const FacebookLocale& row : Table)
            if (LanguageOf(row.code) == language && CountryOf(row.code) == country) return &row;
    if (language.size() == 2)
        if (const FacebookLocale* row = OfLanguage(language)) return row;
    if (country.size() == 2) return OnlyOfCountry(country);
    return nullptr;
}

std::string LocaleWarningText(std::u16string_view langCode) {
    if (!IsUnknownToFacebook(langCode)) return {};
    std::string text = "\"" + TextToUtf8(langCode) + "\" is not a Facebook locale";
    if (const FacebookLocale* nearest = NearestFacebookLocale(langCode))
        text += std::string(" (did you mean \"") + nearest->code + "\"?)";
    return text;
}

}  // namespace ondrel
