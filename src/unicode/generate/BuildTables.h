#pragma once

#include <cstdint>
#include <vector>

#include "IcuTables.h"

// The conversion tables of Windows, made from ICU's with Windows' own rows
// laid over them. Used at build time only, to write the tables that the
// program carries (unicode/generate/MakeCodePageTables.cpp).
namespace ondrel::ansi {

ByteTable BuildWindowsSingleByteTable(const PageSpec& page);
DoubleByteTables BuildWindowsDoubleByteTables(const PageSpec& page);

// What each UTF-16 code unit encodes to: one byte (< 0x100), or
// lead << 8 | trail; 65536 entries.
std::vector<std::uint16_t> BuildWindowsEncodeTable(const PageSpec& page);

// The same before Windows' own rows are laid over it: ICU's mapping, mended
// so that every character the page decodes to encodes back to it.
std::vector<std::uint16_t> EncodeTableFromIcu(const PageSpec& page);

}  // namespace ondrel::ansi
