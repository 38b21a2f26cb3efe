#pragma once

#include <array>
#include <cstddef>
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

// One character of a double-byte page as Windows frames it, at `in[at]`:
// a byte that is no lead byte stands alone; a lead byte takes the next byte
// with it, except at the very end or before a NUL, where it stands alone as
// the page's default character (the NUL then decodes by itself).
struct FramedCharacter {
    std::size_t length;  // 1 or 2
    char16_t unit;
    bool cut;  // a lead byte standing alone
};

inline FramedCharacter FrameAt(const DoubleBytePage& tables, const PageSpec& page, const unsigned char* in,
                               std::size_t at, std::size_t count) {
    const unsigned char b = in[at];
    if (!tables.isLead[b]) return {1, (*tables.single)[b], false};
    if (at + 1 == count || in[at + 1] == 0) return {1, page.defaultChar, true};
    return {2, tables.Pair(b, in[at + 1]), false};
}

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
