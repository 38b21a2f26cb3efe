/*
 * Turns the locale named in the environment into a row of LocaleTable, and so into an ANSI code
 * page. A POSIX name is cut into language, territory and modifier, put into the table's letter
 * case, and then tried as a series of Windows names from the most specific to the bare language.
 * Rows with code page 0 are held back from every caller outside. Nothing is cached, and the names
 * handed out are views into the static table, so they stay valid.
 */
#include "SystemCodePage.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "AsciiCase.h"
#include "LocaleTable.h"

namespace ondrel {
namespace {

// Binary search, so it depends on the table's bytewise order and on exact letter case.
const LocaleRow* Lookup(const std::string& name) {
    const auto* end = std::end(LocaleTable);
    const auto* row = std::lower_bound(
        std::begin(LocaleTable), end, name,
        [](const LocaleRow& r, const std::string& n) { return std::string_view(r.name) < n; });
    // lower_bound gives the first row not less than the name, which may be a different locale.
    if (row == end || name != row->name) return nullptr;
    return row;
}

// Where glibc and Windows name the same locale differently: glibc's
// @latin/@cyrillic modifiers are Windows scripts, and for these languages a
// bare glibc locale means the script given here.
std::string ScriptForModifier(std::string_view modifier) {
    if (modifier == "latin") return "Latn";
    if (modifier == "cyrillic") return "Cyrl";
    if (modifier == "devanagari") return "Deva";
    // Any other modifier, such as the one in "de_DE@euro", asks for no script and is ignored.
    return {};
}

std::string DefaultScript(const std::string& language) {
    if (language == "sr") return "Cyrl";
    if (language == "uz" || language == "az" || language == "bs") return "Latn";
    return {};
}

// The first "language-Script-TERRITORY" row, for languages that Windows
// lists only with a script.
const LocaleRow* AnyScriptFor(const std::string& language, const std::string& territory) {
    const std::string prefix = language + "-";
    const std::string suffix = "-" + territory;
    for (const LocaleRow& row : LocaleTable) {
        const std::string_view name(row.name);
        // The exact length leaves room for a four-letter script only: "sr-Cyrl-RS" is 3 + 4 + 3.
        // It also keeps out "sr-RS", where prefix and suffix would share the hyphen.
        if (name.size() == prefix.size() + 4 + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix))
            return &row;
    }
    return nullptr;
}

// A script asked for is a preference: where no row has it, the search goes on as if none had been
// given.
const LocaleRow* FindLocale(const std::string& language, const std::string& territory,
                            const std::string& script) {
    if (!script.empty()) {
        if (!territory.empty())
            if (const LocaleRow* row = Lookup(language + "-" + script + "-" + territory)) return row;
        if (const LocaleRow* row = Lookup(language + "-" + script)) return row;
    }
    if (!territory.empty()) {
        if (const LocaleRow* row = Lookup(language + "-" + territory)) return row;
        const std::string fallbackScript = DefaultScript(language);
        if (!fallbackScript.empty())
            if (const LocaleRow* row = Lookup(language + "-" + fallbackScript + "-" + territory)) return row;
        if (const LocaleRow* row = AnyScriptFor(language, territory)) return row;
    }
    // Also reached with a territory that no row has, so the language's own row, if there is one,
    // still answers.
    return Lookup(language);
}

}  // namespace

std::optional<AnsiLocale> FindAnsiLocale(std::string_view localeName) {
    std::string_view rest = localeName;
    std::string_view modifier;
    // The modifier comes last in a POSIX name, so it is cut before the codeset:
    // "sr_RS.UTF-8@latin" leaves "latin" and "sr_RS".
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        modifier = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    if (const auto dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);

    std::string language(rest.substr(0, rest.find('_')));
    std::string territory;
    if (const auto underscore = rest.find('_'); underscore != std::string_view::npos)
        territory = rest.substr(underscore + 1);
    // Tested after the codeset is gone, so "C.UTF-8" counts as C, and before lower-casing, which
    // would hide both names.
    if (language.empty() || language == "C" || language == "POSIX") return std::nullopt;
    for (char& c : language) c = AsciiLower(c);
    for (char& c : territory) c = AsciiUpper(c);

    const LocaleRow* row = FindLocale(language, territory, ScriptForModifier(modifier));
    // 0 marks a locale that Windows runs as Unicode only.
    if (!row || row->codePage == 0) return std::nullopt;
    return AnsiLocale{row->name, row->codePage};
}

std::vector<AnsiLocale> AllAnsiLocales() {
    std::vector<AnsiLocale> locales;
    locales.reserve(std::size(LocaleTable));
    for (const LocaleRow& row : LocaleTable)
        if (row.codePage != 0) locales.push_back({row.name, row.codePage});
    return locales;
}

std::optional<AnsiLocale> OtherScriptLocale(const AnsiLocale& locale) {
    std::string name(locale.name);
    for (const auto& [from, to] : {std::pair{"-Cyrl", "-Latn"}, std::pair{"-Latn", "-Cyrl"}}) {
        const std::size_t at = name.find(from);
        if (at == std::string::npos) continue;
        // Both tags are five characters long, hyphen included. Returning within this pass keeps
        // the second pair from turning a new "-Latn" back into "-Cyrl".
        name.replace(at, 5, to);
        const LocaleRow* row = Lookup(name);
        if (!row || row->codePage == 0) return std::nullopt;
        // The name is taken from the row, as the local string dies here.
        return AnsiLocale{row->name, row->codePage};
    }
    return std::nullopt;
}

std::optional<AnsiLocale> SystemAnsiLocale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable with a value decides alone: with LC_ALL=C the result is none,
        // whatever LANG says.
        if (value && *value) return FindAnsiLocale(value);
    }
    return std::nullopt;
}

CodePage SystemAnsiCodePage() {
    const auto locale = SystemAnsiLocale();
    // The fallback serves an unset environment, C, unknown locales and Unicode-only ones alike.
    return locale ? locale->codePage : FallbackAnsi;
}

CodePage ResolveCodePage(CodePage codePage) {
    return codePage == SystemAnsi ? SystemAnsiCodePage() : codePage;
}

}  // namespace ondrel
