#pragma once

#include <string_view>

#include "unicode/CodePage.h"

namespace ondrel {

// The Windows default ANSI code page for a POSIX locale name such as
// "de_DE.UTF-8" or "sr_RS@latin": 1252 for C, POSIX, an empty name, an
// unknown locale or one that Windows gives no ANSI code page.
CodePage AnsiCodePageForLocale(std::string_view localeName);

// The code page that stands for SystemAnsi: from LC_ALL, else LC_CTYPE,
// else LANG (the first of them that is set and not empty). Read once.
CodePage SystemAnsiCodePage();

// SystemAnsi resolved; every other value unchanged.
CodePage ResolveCodePage(CodePage codePage);

}  // namespace ondrel
