#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ondrel {

// One of the locales that Facebook knows (tools/data/facebook-locales.txt).
// Names are UTF-8, held in the row itself: no relocation per row at start-up.
struct FacebookLocale {
    char code[6];  // "ar_AR"
    char englishName[40];
    char ownName[48];
};

// In the order of the list: by code.
std::span<const FacebookLocale> FacebookLocales();

// Exactly one of Facebook's codes, letter case included: Facebook finds a
// caption's locale in its file name and knows no other spelling.
bool IsFacebookLocale(std::u16string_view code);

// A code that names the output (five characters) but is none of
// Facebook's: the file is named with it all the same, and is warned about.
bool IsUnknownToFacebook(std::u16string_view langCode);

// The Facebook locale that a five-character code most likely means: the same
// letters in another case or with another separator ("de_de", "de-DE"), else
// the locale of its language ("ar_AE": ar_AR), else the one locale of its
// country. Null when none is near ("xx_XX").
const FacebookLocale* NearestFacebookLocale(std::u16string_view code);

// `"de_de" is not a Facebook locale (did you mean "de_DE"?)`, or without
// the question where no locale is near; empty for a code that needs no
// warning.
std::string LocaleWarningText(std::u16string_view langCode);

}  // namespace ondrel
