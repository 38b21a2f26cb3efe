/*
 * Turns the program's arguments into a path and an optional language code. ArgumentText joins argv
 * into one text, and ParseCommandLine cuts that text at the first "/lang=": what follows gives the
 * code, what precedes it the path. The switch has to go before the quotes are looked at, since
 * only then can the closing quote stand last.
 */
#include "CommandLine.h"

#include "AsciiCase.h"
#include "LanguageCode.h"
#include "Utf8Text.h"

namespace ondrel {
namespace {

constexpr std::string_view LangSwitch = "/lang=";

// Only ASCII letters can lower-case into "/lang=" or "overw", so comparing
// bytes case-insensitively finds exactly what a Unicode lower-casing would.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle) {
    if (text.size() < needle.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && AsciiLower(text[i + k]) == needle[k]) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

// The second text must already be lower-case, as only the first is folded.
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != lower[i]) return false;
    }
    return true;
}

}  // namespace

std::string ArgumentText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

CommandLineRequest ParseCommandLine(std::string_view argumentText) {
    CommandLineRequest request;
    std::string_view t = TrimSpaces(argumentText);

    const std::size_t at = FindIgnoringCase(t, LangSwitch);
    if (at != std::string_view::npos) {
        // Characters, not bytes: a code may hold letters outside ASCII.
        std::u16string code = Utf8ToText(t.substr(at + LangSwitch.size()));
        // Cut before the comparison, which needs equal lengths: "/lang=OverWrite" shortens to
        // "OverW" and so matches "overw".
        if (code.size() > LangCodeLength) code.resize(LangCodeLength);
        request.langCode = EqualsIgnoringCase(code, u"overw") ? std::u16string(NoLangCode) : code;
        // Text after the code is dropped too: "a.srt /lang=en_US b" leaves "a.srt".
        t = TrimSpaces(t.substr(0, at));
    }

    // A lone quote is both front and back, and leaves an empty path.
    if (!t.empty() && t.front() == '"' && t.back() == '"')
        t = t.size() == 1 ? std::string_view{} : t.substr(1, t.size() - 2);
    request.path = std::string(t);
    return request;
}

}  // namespace ondrel
