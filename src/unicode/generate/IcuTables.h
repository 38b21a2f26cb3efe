#pragma once

#include <array>
#include <vector>

#include "AnsiPages.h"

namespace ondrel::ansi {

// A double-byte page as a decoder needs it: a lead byte and the next byte
// form one pair, every other byte stands alone.
struct DoubleByteTables {
    std::array<bool, 256> isLead{};
    ByteTable single{};           // a lead byte's entry is the default char
    std::vector<char16_t> pairs;  // 65536 entries, lead << 8 | trail
};

// ICU's mapping alone, before Windows' own rows are laid over it: what ICU
// leaves undefined becomes the page's default character.
ByteTable SingleByteTableFromIcu(const PageSpec& page);
DoubleByteTables DoubleByteTablesFromIcu(const PageSpec& page);

}  // namespace ondrel::ansi
