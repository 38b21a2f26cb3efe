#pragma once

#include <string_view>

#include "unicode/CodePage.h"

namespace ondrel {

// The code page for a file without byte-order mark that is not UTF-8.
//
// The user's locale gives the first candidate (SystemAnsi). The language
// code in use for the file ("ru_RU") names a locale too; when Windows gives
// that locale another ANSI code page, the file is read in whichever of the
// two it is more plausible text of its locale's language. A tie, or no
// evidence, keeps SystemAnsi. Returns SystemAnsi or the other page's number.
CodePage ChooseLegacyCodePage(std::string_view content, std::u16string_view langCode);

}  // namespace ondrel
