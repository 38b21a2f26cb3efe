#include "SingleByteToUtf8.h"

#include <bit>

#include "Simd.h"
#if ONDREL_SSE2
#include <emmintrin.h>
#endif

#include "Utf8Cell.h"

namespace ondrel {
namespace {

#if ONDREL_SSE2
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

}  // namespace

SingleByteToUtf8::SingleByteToUtf8(const std::array<char16_t, 256>& table) : keepsAscii_(KeepsAscii(table)) {
    for (unsigned b = 0; b < 256; ++b) cells_[b] = Utf8Cell(table[b]);
}

char* SingleByteToUtf8::Transcode(const unsigned char* in, std::size_t count, char* out,
                                  [[maybe_unused]] CodecLoop loop) const {
    std::size_t i = 0;
#if ONDREL_SSE2
    // Sixteen bytes at a time. In a block with letters beyond ASCII, each
    // run of ASCII before a letter is stored sixteen bytes wide from where it
    // starts, the letter over what is past the run. The output has room for
    // the overshoot; the input is read no further than 32 bytes ahead.
    if (loop == CodecLoop::Sse2 && keepsAscii_) {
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
                    out = PutCell(cells_[in[i + k]], out);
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
                out = PutCell(cells_[in[i + letter]], out + letter - run);
                run = letter + 1;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + run)));
            out += 16 - run;
            i += 16;
        }
    }
#endif
    for (; i < count; ++i) out = PutCell(cells_[in[i]], out);
    return out;
}

}  // namespace ondrel
