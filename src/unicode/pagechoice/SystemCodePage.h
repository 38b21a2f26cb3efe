#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "CodePage.h"

namespace ondrel {

// A locale of Windows' list: its name there ("de-DE", "sr-Cyrl-RS") and its
// default ANSI code page.
struct AnsiLocale {
    std::string_view name;
    CodePage codePage;
};

// The Windows locale for a POSIX locale name such as "de_DE.UTF-8" or
// "sr_RS@latin" (a language code such as "ru_RU" is one too). None for C,
// POSIX, an empty name, an unknown locale or one that Windows gives no ANSI
// code page.
std::optional<AnsiLocale> FindAnsiLocale(std::string_view localeName);

// Every locale of Windows' list that has an ANSI code page.
std::vector<AnsiLocale> AllAnsiLocales();

// The same language and territory in its other script, for the languages
// that Windows writes in two ("sr-Cyrl-RS" and "sr-Latn-RS"); else none.
std::optional<AnsiLocale> OtherScriptLocale(const AnsiLocale& locale);

// The user's locale: from LC_ALL, else LC_CTYPE, else LANG (the first of
// them that is set and not empty). Read at each call: it is cheap, and
// what the environment says now is what counts.
std::optional<AnsiLocale> SystemAnsiLocale();

// The code page that stands for SystemAnsi: the user's locale's, else 1252.
CodePage SystemAnsiCodePage();

// SystemAnsi resolved; every other value unchanged.
CodePage ResolveCodePage(CodePage codePage);

}  // namespace ondrel
