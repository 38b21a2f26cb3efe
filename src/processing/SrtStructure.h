#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ondrel {

// A fault of a subtitle text's SubRip structure that an upload would trip
// on: a block without its number or time line, a time not written as
// HH:MM:SS,mmm --> HH:MM:SS,mmm, a cue that ends before it starts, numbers
// out of order, text that is no block.
struct StructureWarning {
    std::size_t line;  // where it was found, from 1; 0 for the text as a whole
    std::string text;  // "block without a time line"; UTF-8, no control characters
};

struct StructureCheck {
    std::vector<StructureWarning> warnings;  // the first ones, in the order of the text
    std::size_t notShown = 0;                // how many more there were
};

// Checks UTF-8 text, lines ending in LF or CR LF, blocks parted by blank
// lines. A text without a single cue gets one warning, for the whole of it.
// At most `mostShown` warnings are kept, however broken the text is.
StructureCheck CheckSrtStructure(std::string_view text, std::size_t mostShown);

}  // namespace ondrel
