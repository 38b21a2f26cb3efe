/*
 * Turns a language tag into its English name by binary search in a table fixed at compile time.
 */
#include "LanguageNames.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace ondrel {
namespace {

// Sorted by tag, bytewise.
constexpr std::pair<std::string_view, std::string_view> Names[] = {
    {"af", "Afrikaans"},
    {"ar", "Arabic"},
    {"be", "Belarusian"},
    {"bg", "Bulgarian"},
    {"bs-Latn", "Bosnian"},
    {"ca", "Catalan"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"de", "German"},
    {"el", "Greek"},
    {"en", "English"},
    {"es", "Spanish"},
    {"et", "Estonian"},
    {"eu", "Basque"},
    {"fa", "Persian"},
    {"fo", "Faroese"},
    {"fr", "French"},
    {"ga", "Irish"},
    {"gl", "Galician"},
    {"he", "Hebrew"},
    {"hr", "Croatian"},
    {"hu", "Hungarian"},
    {"id", "Indonesian"},
    {"is", "Icelandic"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"ky", "Kyrgyz"},
    {"lt", "Lithuanian"},
    {"lv", "Latvian"},
    {"mn", "Mongolian"},
    {"nb", "Norwegian Bokmål"},
    {"nl", "Dutch"},
    {"nn", "Norwegian Nynorsk"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"pt-BR", "Portuguese (Brazil)"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"sq", "Albanian"},
    {"sr-Cyrl", "Serbian (Cyrillic)"},
    {"sr-Latn", "Serbian (Latin)"},
    {"sv", "Swedish"},
    {"sw", "Swahili"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"uz-Cyrl", "Uzbek (Cyrillic)"},
    {"vi", "Vietnamese"},
    {"zh-Hans", "Chinese (Simplified)"},
    {"zh-Hant", "Chinese (Traditional)"},
};

// The search needs this order, so a misplaced row stops the build. A prefix sorts before its
// extensions: "pt" before "pt-BR".
static_assert(std::is_sorted(std::begin(Names), std::end(Names)));

}  // namespace

// A name found lives as long as the program, but an unknown tag comes back as the caller's own
// view, valid only while the caller's characters are.
std::string_view LanguageName(std::string_view tag) {
    const auto* it = std::lower_bound(std::begin(Names), std::end(Names), tag,
                                      [](const auto& row, std::string_view t) { return row.first < t; });
    // The search stops at the first row not below the tag, so equality must still be checked:
    // "en-US" lands on "es" and is returned unchanged, with no fallback to "en". A tag past the
    // last row gives the end, which must not be dereferenced.
    return it != std::end(Names) && it->first == tag ? it->second : tag;
}

}  // namespace ondrel
