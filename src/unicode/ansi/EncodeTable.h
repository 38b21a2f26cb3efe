#pragma once

#include <cstdint>
#include <vector>

#include "unicode/ansi/AnsiPages.h"

namespace ondrel::ansi {

// What each UTF-16 code unit encodes to: one byte (< 0x100), or
// lead << 8 | trail. 65536 entries; built on first use, then kept.
const std::vector<std::uint16_t>& EncodeTable(const PageSpec& page);

// The same before Windows' own rows are laid over it: ICU's mapping, mended
// so that every character the page decodes to encodes back to it.
std::vector<std::uint16_t> EncodeTableFromIcu(const PageSpec& page);

}  // namespace ondrel::ansi
