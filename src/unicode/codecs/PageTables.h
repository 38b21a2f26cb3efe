#pragma once

#include <array>
#include <cstdint>

#include "AnsiPages.h"

// The conversion tables of Windows for the legacy pages, as the program
// carries them: made at build time from ICU's with Windows' own rows laid
// over them, so that neither ICU nor its version play a part at run time.
namespace ondrel::ansi {

// Decoding a single-byte page, or the bytes of a double-byte page that stand
// alone (a lead byte's entry is the page's default character).
const ByteTable& WindowsSingleByteTable(const PageSpec& page);

// A double-byte page: a lead byte and the next byte form one pair.
struct DoubleBytePage {
    std::array<bool, 256> isLead{};
    const ByteTable* single = nullptr;
    std::array<const char16_t*, 256> rows{};  // a lead byte's 256 trail cells
    bool asciiAsIs = false;                   // 00..7F are single bytes that stand for themselves

    char16_t Pair(unsigned char lead, unsigned char trail) const { return rows[lead][trail]; }
};
const DoubleBytePage& WindowsDoubleByteTables(const PageSpec& page);

// Encoding: what each UTF-16 code unit becomes, one byte (< 0x100) or
// lead << 8 | trail.
class EncodeLookup {
public:
    EncodeLookup(const std::uint16_t (*blocks)[256], const std::uint16_t* blockOf)
        : blocks_(blocks), blockOf_(blockOf) {}
    std::uint16_t operator[](char16_t unit) const { return blocks_[blockOf_[unit >> 8]][unit & 0xFF]; }

private:
    const std::uint16_t (*blocks_)[256];
    const std::uint16_t* blockOf_;
};
EncodeLookup EncodeTable(const PageSpec& page);

}  // namespace ondrel::ansi
