// Arbitrary arguments through the command-line parsing: the path never keeps
// the language switch, and the code is never longer than five code units.
#include <cstdint>
#include <vector>

#include "CommandLine.h"
#include "LanguageCode.h"
#include "ProcessFile.h"
#include "Utf8.h"
#include "fuzz/FuzzSupport.h"

using namespace ondrel;
using namespace ondrel::fuzz;

namespace {

// Kept in lower case, since FindSwitch folds only the text's side of the comparison.
constexpr std::string_view Switch = "/lang=";

// Folds ASCII letters only, so the bytes of a multi-byte UTF-8 character pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Gives the offset of the first match in any letter case, even in the middle of a word: "a/LANG=x"
// gives 1. The bound is a sum because text.size() - Switch.size() would wrap around for a text
// shorter than the switch.
std::size_t FindSwitch(std::string_view text) {
    for (std::size_t i = 0; i + Switch.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < Switch.size() && Lower(text[i + k]) == Switch[k]) ++k;
        if (k == Switch.size()) return i;
    }
    return std::string_view::npos;
}

bool HasSrtExtension(std::string_view path) {
    if (path.size() < 4) return false;
    std::string tail(path.substr(path.size() - 4));
    for (char& c : tail) c = Lower(c);
    return tail == ".srt";
}

// The slash stays in the result: "a/b.srt" gives "a/" and "/b.srt" gives "/", while a bare name
// gives an empty string.
std::string FolderPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

// The input is the arguments, separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments{"ondrel"};
    // N NUL bytes give N + 1 arguments, so empty input still gives one empty argument, and so does
    // a trailing NUL.
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\0', start);
        arguments.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The pointers are taken only once the vector is complete: a later emplace_back could move the
    // strings and leave them dangling.
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string text = ArgumentText(static_cast<int>(arguments.size()), argv.data());
    std::string joined;
    for (std::size_t i = 1; i < arguments.size(); ++i) joined += (i > 1 ? " " : "") + arguments[i];
    Check(text == joined, "arguments were not joined with single spaces");

    const CommandLineRequest request = ParseCommandLine(text);
    const std::size_t at = FindSwitch(text);
    Check(FindSwitch(request.path) == std::string_view::npos, "the path holds the language switch");
    // Without a switch, at is npos and substr keeps the whole text.
    Check(std::string_view(text).substr(0, at).find(request.path) != std::string_view::npos,
          "the path is not part of what was typed before the switch");
    Check(request.langCode.has_value() == (at != std::string_view::npos),
          "a code without switch, or none with it");

    if (request.langCode) {
        const std::u16string& code = *request.langCode;
        // A code comes only with a switch, as checked above, so at is a real offset here.
        const std::u16string typed = Utf8ToText(std::string_view(text).substr(at + Switch.size()));
        Check(code.size() <= 5 || code == NoLangCode, "the code is longer than five code units");
        Check(code == NoLangCode || typed.starts_with(code), "the code is not what followed the switch");
        // Five units decide, whatever follows them: "/lang=OverWrite" is cut and lowered to
        // "overw" and must give NoLangCode, while "/lang=over" must not.
        std::u16string lowered = typed.substr(0, 5);
        for (char16_t& c : lowered)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
        Check((code == NoLangCode) == (lowered == u"overw"), "\"overw\" and \"(None)\" disagree");

        // Whatever the code, renaming never writes over the input itself,
        // and a code without separator keeps the output beside it. Only
        // names ending in ".srt" get this far in the program.
        const OutputName output = OutputPathFor(request.path, code);
        if (output.renamed && HasSrtExtension(request.path)) {
            Check(output.path != request.path, "renaming names the input itself");
            // A slash in the code could itself change the folder part, so such codes are left out.
            if (code.find(u'/') == std::u16string::npos)
                Check(FolderPart(output.path) == FolderPart(request.path),
                      "the output left the input's folder");
        }
    }
    return 0;
}
