#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "Utf16.h"
#include "Utf8.h"

namespace ondrel {

// One character of the BMP as a transcoder's table holds it: its one to
// three UTF-8 bytes, then their count in the fourth byte in memory, which
// is stored past the character and written over by the next. A surrogate,
// which no legacy page should give, is U+FFFD, as the UTF-8 encoder writes
// a lone one.
inline std::uint32_t Utf8Cell(char16_t unit) {
    char bytes[4] = {0, 0, 0, 0};
    const char32_t c = IsSurrogate(unit) ? char32_t{Replacement} : char32_t{unit};
    bytes[3] = static_cast<char>(PutBmpUtf8(c, bytes) - bytes);
    std::uint32_t cell;
    std::memcpy(&cell, bytes, 4);
    return cell;
}

// The UTF-8 length held in a cell's fourth byte.
constexpr std::uint32_t CellLength(std::uint32_t cell) {
    return std::endian::native == std::endian::little ? cell >> 24 : cell & 0xFF;
}

// Stores the cell's character at `out`; returns one past it.
inline char* PutCell(std::uint32_t cell, char* out) {
    std::memcpy(out, &cell, 4);
    return out + CellLength(cell);
}

}  // namespace ondrel
