#pragma once

namespace ondrel {

// The bits set in a 16-bit mask, without the library call that a popcount
// is on plain x86-64.
constexpr unsigned BitCount16(unsigned mask) {
    mask = mask - ((mask >> 1) & 0x5555);
    mask = (mask & 0x3333) + ((mask >> 2) & 0x3333);
    mask = (mask + (mask >> 4)) & 0x0F0F;
    return (mask + (mask >> 8)) & 0x1F;
}

static_assert(BitCount16(0) == 0 && BitCount16(0xFFFF) == 16 && BitCount16(0x8001) == 2 &&
              BitCount16(0x0F70) == 7);

}  // namespace ondrel
