#include "TextCodec.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "AnsiCodePage.h"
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

// The UTF-8 length held in the fourth byte of a SingleByteToUtf8 cell.
constexpr std::uint32_t CellLength(std::uint32_t cell) {
    return std::endian::native == std::endian::little ? cell >> 24 : cell & 0xFF;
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

#if defined(__SSE2__)
// How many of sixteen bytes are beyond ASCII: their top bits summed, in
// fewer steps than counting the bits of their mask.
unsigned BytesBeyondAscii(__m128i bytes) {
    const __m128i tops = _mm_and_si128(_mm_srli_epi16(bytes, 7), _mm_set1_epi8(1));
    // tops: byte k 1 when byte k is 0x80 or above, else 0
    const __m128i sums = _mm_sad_epu8(tops, _mm_setzero_si128());
    // sums: 16-bit lanes 0 and 4 hold the counts of bytes 0..7 and 8..15, the rest 0
    return static_cast<unsigned>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
}
#endif

bool KeepsAscii(const std::array<char16_t, 256>& table) {
    for (unsigned b = 0; b < 0x80; ++b)
        if (table[b] != b) return false;
    return true;
}

// The whole huge pages inside a range large enough to be worth them, given
// to madvise.
void AdviseWholeHugePages(const void* begin, std::size_t bytes, int advice) {
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    if (bytes < 4 * HugePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(HugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

void AdviseHugePages(char16_t* storage, std::size_t units) {
    // A large text is touched whole right away: huge pages spare the kernel
    // most of its page faults, where it allows them on request.
    AdviseWholeHugePages(storage, units * sizeof(char16_t), MADV_HUGEPAGE);
}

void PrefaultHugePages(char* begin, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
    AdviseWholeHugePages(begin, bytes, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

void AllocateText(std::u16string& text, std::size_t units) {
    text.reserve(units);
    AdviseHugePages(text.data(), units);
    text.resize(units);
}

DecodeLayout LayoutFor(CodePage codePage, std::size_t byteCount) {
    // The odd last byte of UTF-16LE is no character and is never placed.
    if (codePage == Utf16LE) return {byteCount / 2, 0, byteCount / 2 * 2};
    // UTF-16BE and UTF-32: at most one unit per two bytes, decoded from the start.
    if (codePage == Utf16BE || codePage == Utf32LE || codePage == Utf32BE)
        return {(byteCount + 1) / 2, 0, byteCount};
    // UTF-8 and the legacy pages: every unit takes at least one byte, so the
    // bytes go into the upper half and are decoded forward from there.
    return {byteCount, byteCount, byteCount};
}

std::size_t DecodeInPlace(char16_t* storage, std::size_t byteOffset, std::size_t byteCount, CodePage codePage) {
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

void DecodeInPlace(std::u16string& text, std::size_t byteCount, CodePage codePage) {
    text.resize(DecodeInPlace(text.data(), LayoutFor(codePage, byteCount).byteOffset, byteCount, codePage));
}

SingleByteToUtf8::SingleByteToUtf8(const std::array<char16_t, 256>& table) : keepsAscii_(KeepsAscii(table)) {
    for (unsigned b = 0; b < 256; ++b) {
        // A single-byte page holds no surrogates: one, two or three bytes.
        char32_t c = table[b];
        if (IsSurrogate(c)) c = Replacement;
        char bytes[4] = {0, 0, 0, 0};
        const auto length = static_cast<std::uint32_t>(PutBmpUtf8(c, bytes) - bytes);
        // The length goes in the cell's fourth byte in memory, where it is
        // stored past the character and written over by the next.
        bytes[3] = static_cast<char>(length);
        std::memcpy(&cells_[b], bytes, 4);
    }
}

char* SingleByteToUtf8::Transcode(const unsigned char* in, std::size_t count, char* out) const {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time. In a block with letters beyond ASCII, each
    // run of ASCII before a letter is stored sixteen bytes wide from where it
    // starts, the letter over what is past the run. The output has room for
    // the overshoot; the input is read no further than 32 bytes ahead.
    if (keepsAscii_) {
        while (i + 32 <= count) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
            // high: bit k set when byte k is 0x80 or above
            if (high == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
                out += 16;
                i += 16;
                continue;
            }
            // A block mostly of letters (Cyrillic, Greek): one by one is cheaper.
            // Unrolled, so that each byte costs its load, its cell, its
            // store and the step: the loop's own count would be a third more.
            if (BytesBeyondAscii(bytes) > 6) {
#pragma GCC unroll 16
                for (std::size_t k = 0; k < 16; ++k) {
                    const std::uint32_t cell = cells_[in[i + k]];
                    std::memcpy(out, &cell, 4);
                    out += CellLength(cell);
                }
                i += 16;
                continue;
            }
            std::size_t run = 0;
            while (high != 0) {
                const auto letter = static_cast<std::size_t>(std::countr_zero(high));
                high &= high - 1;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + run)));
                out += letter - run;
                const std::uint32_t cell = cells_[in[i + letter]];
                std::memcpy(out, &cell, 4);
                out += CellLength(cell);
                run = letter + 1;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + run)));
            out += 16 - run;
            i += 16;
        }
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t cell = cells_[in[i]];
        std::memcpy(out, &cell, 4);
        out += CellLength(cell);
    }
    return out;
}

std::u16string DecodeText(std::string_view bytes, CodePage codePage) {
    const DecodeLayout layout = LayoutFor(codePage, bytes.size());
    std::u16string text;
    AllocateText(text, layout.units);
    if (layout.bytesPlaced != 0)
        std::memcpy(RawBytes(text.data(), layout.byteOffset), bytes.data(), layout.bytesPlaced);
    DecodeInPlace(text, bytes.size(), codePage);
    return text;
}

std::string EncodeText(std::u16string_view text, CodePage codePage) {
    std::string bytes;
    switch (codePage) {
        case Utf16LE:
        case Utf16BE: {
            bytes.resize(text.size() * 2);
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char16_t c = codePage == Utf16LE ? text[i] : Swap(text[i]);
                bytes[2 * i] = static_cast<char>(c & 0xFF);
                bytes[2 * i + 1] = static_cast<char>(c >> 8);
            }
            return bytes;
        }
        case Utf32LE:
        case Utf32BE: {
            for (std::size_t i = 0; i < text.size();) {
                const auto [cp, units] = ReadCodePoint(text.data() + i, text.size() - i);
                i += units;
                char b[4];
                for (int k = 0; k < 4; ++k) {
                    const int shift = codePage == Utf32LE ? 8 * k : 8 * (3 - k);
                    b[k] = static_cast<char>((cp >> shift) & 0xFF);
                }
                bytes.append(b, 4);
            }
            return bytes;
        }
        case Utf8:
            return TextToUtf8(text);
        default:
            return EncodeAnsi(text, codePage);
    }
}

}  // namespace ondrel
