#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "CodePage.h"

namespace ondrel::ansi {

// The units that the bytes 00..FF decode to.
using ByteTable = std::array<char16_t, 256>;

struct ByteRange {
    unsigned char first;
    unsigned char last;
};

// What Windows says of a legacy page beyond its mapping table.
struct PageSpec {
    CodePage codePage;
    const char* icuName;
    // What an undefined or cut-off double-byte sequence decodes to.
    char16_t defaultChar;
    // Windows' lead bytes (IsDBCSLeadByteEx); none for a single-byte page.
    std::array<ByteRange, 2> leadBytes;

    bool IsDoubleByte() const { return leadBytes[0].first != 0; }
    bool IsLeadByte(unsigned char b) const {
        for (const ByteRange& r : leadBytes)
            if (r.first != 0 && b >= r.first && b <= r.last) return true;
        return false;
    }
};

inline constexpr std::size_t PageCount = 14;

std::span<const PageSpec> AllPages();
const PageSpec* FindPage(CodePage codePage);

}  // namespace ondrel::ansi
