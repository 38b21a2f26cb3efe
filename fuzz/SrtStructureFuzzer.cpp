// Arbitrary text through the SubRip structure check: never more warnings
// than asked for, each on a line the text has and in the order of the text,
// the whole text's one warning alone, and no control character in any.
#include <cstdint>
#include <string_view>

#include "SrtStructure.h"
#include "fuzz/FuzzSupport.h"

using namespace ondrel;
using namespace ondrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find('\n', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    const std::size_t most = size % 12;
    const StructureCheck check = CheckSrtStructure(text, most);
    Check(check.warnings.size() <= most, "more warnings than asked for");
    std::size_t last = 0;
    for (const StructureWarning& warning : check.warnings) {
        Check(warning.line <= lines, "a warning beyond the last line");
        Check(warning.line >= last, "warnings out of the text's order");
        Check(warning.line > 0 || check.warnings.size() == 1, "the whole text's warning with others");
        for (const char c : warning.text)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a control character in a warning");
        last = warning.line;
    }
    return 0;
}
