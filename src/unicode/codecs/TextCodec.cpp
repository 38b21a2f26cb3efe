#include "TextCodec.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "AnsiCodePage.h"
#include "HugePages.h"
#include "Utf16.h"
#include "Utf8.h"

namespace ondrel {
namespace {

// UTF-16 in the machine's own order is taken as read; the other order is
// swapped unit by unit.
constexpr CodePage NativeUtf16 = std::endian::native == std::endian::little ? Utf16LE : Utf16BE;
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

unsigned char* RawBytes(char16_t* storage, std::size_t offset) {
    return reinterpret_cast<unsigned char*>(storage) + offset;
}

char16_t Swap(char16_t c) {
    return static_cast<char16_t>((c << 8) | (c >> 8));
}

// Group k of four bytes is read before units 2k and 2k+1 are written over it.
std::size_t DecodeUtf32(char16_t* storage, std::size_t byteCount, bool bigEndian) {
    const unsigned char* in = RawBytes(storage, 0);
    char16_t* out = storage;
    char16_t* const start = out;
    const std::size_t whole = byteCount / 4;
    for (std::size_t k = 0; k < whole; ++k) {
        const unsigned char* b = in + 4 * k;
        const std::uint32_t cp = bigEndian ? (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                                 (std::uint32_t{b[2]} << 8) | b[3]
                                           : (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) |
                                                 (std::uint32_t{b[1]} << 8) | b[0];
        out = PutUtf16(cp, out);
    }
    if (byteCount % 4 != 0) *out++ = Replacement;  // a cut-off last character
    return static_cast<std::size_t>(out - start);
}

}  // namespace

std::size_t DecodeInPlace(char16_t* storage, std::size_t byteOffset, std::size_t byteCount,
                          CodePage codePage) {
    switch (codePage) {
        case Utf16LE:
        case Utf16BE: {
            const std::size_t whole = byteCount / 2;
            if (codePage != NativeUtf16)
                for (std::size_t i = 0; i < whole; ++i) storage[i] = Swap(storage[i]);
            // An odd last byte of UTF-16LE was never placed, as Windows
            // drops it; of UTF-16BE it is U+FFFD.
            if (codePage == Utf16LE) return whole;
            if (byteCount % 2 != 0) storage[whole] = Replacement;
            return (byteCount + 1) / 2;
        }
        case Utf32LE:
        case Utf32BE:
            return DecodeUtf32(storage, byteCount, codePage == Utf32BE);
        case Utf8:
            return DecodeUtf8(RawBytes(storage, byteOffset), byteCount, storage);
        default:
            break;
    }
    return DecodeAnsiInto(RawBytes(storage, byteOffset), byteCount, storage, codePage);
}

}  // namespace ondrel
