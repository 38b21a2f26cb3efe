#pragma once

#include <string_view>

#include "CodePage.h"

namespace ondrel {

// The code page for a file without byte-order mark that is not UTF-8.
//
// The user's locale gives the first candidate (SystemAnsi), judged with the
// languages Windows gives that page. The language code in use for the file
// ("ru_RU") names a locale too, and for a language written in two scripts
// ("sr_RS") both of its pages; when Windows gives it another ANSI code
// page, the file is read in whichever is more plausible text, the code's
// page judged with the code's language. A tie keeps SystemAnsi.
//
// When that answer does not read as plausible text, every other supported
// page is judged with its languages, and one that reads clearly better
// takes its place: so a Russian file dropped in an English session with no
// usable code is still read in 1251.
//
// Returns SystemAnsi or another supported page's number.
CodePage ChooseLegacyCodePage(std::string_view content, std::u16string_view langCode);

}  // namespace ondrel
