#include "Utf8Shuffle.h"

#include "Simd.h"

#if ONDREL_X86

#include <immintrin.h>

#include <array>
#include <cstdint>

// glibc's reading of the processor. Its header declares a _Bool function,
// which clang does not take in C++: a clang build (the fuzzers) asks libgcc.
#if defined(__GLIBC__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#define ONDREL_GLIBC_CPU_FEATURES 1
#include <sys/platform/x86.h>
#endif

namespace ondrel {
namespace {

// A byte shuffle and how many of its bytes count.
struct Gather {
    std::array<std::uint8_t, 16> from;
    std::uint8_t length;
};

constexpr std::uint8_t Nothing = 0x80;  // the shuffle's "zero this byte"

// One shuffle per index: `take(index, put)` calls put(byte) for each byte
// of the input register that goes out, in order.
template <typename Take>
constexpr std::array<Gather, 256> MakeGathers(Take take) {
    std::array<Gather, 256> table{};
    for (unsigned index = 0; index < 256; ++index) {
        Gather& g = table[index];
        g.from.fill(Nothing);
        std::uint8_t at = 0;
        take(index, [&](unsigned byte) { g.from[at++] = static_cast<std::uint8_t>(byte); });
        g.length = at;
    }
    return table;
}

// Eight units, each held as two bytes: an ASCII unit as itself (low byte),
// any other as its lead byte (low) and trail byte (high). Bit k of the index
// is set when unit k is ASCII and keeps one byte only.
constexpr auto TwoByteTake = [](unsigned ascii, auto put) {
    for (unsigned k = 0; k < 8; ++k) {
        put(2 * k);
        if (!(ascii >> k & 1)) put(2 * k + 1);
    }
};

// Four units, each held as four bytes: [0] lead of three, [1] middle of
// three, [2] the last byte (an ASCII unit itself), [3] lead of two. Bits 2k
// and 2k+1 of the index tell that unit k is beyond U+007F and beyond U+07FF.
constexpr auto ThreeByteTake = [](unsigned classes, auto put) {
    for (unsigned k = 0; k < 4; ++k) {
        const unsigned lane = 4 * k;
        if (classes >> (2 * k + 1) & 1) {
            put(lane);
            put(lane + 1);
        } else if (classes >> (2 * k) & 1) {
            put(lane + 3);
        }
        put(lane + 2);
    }
};

constexpr std::array<Gather, 256> TwoByteGathers = MakeGathers(TwoByteTake);
constexpr std::array<Gather, 256> ThreeByteGathers = MakeGathers(ThreeByteTake);

static_assert(TwoByteGathers[0xFF].length == 8 && TwoByteGathers[0].length == 16);
static_assert(ThreeByteGathers[0xFF].length == 12 && ThreeByteGathers[0x55].length == 8);

#define ONDREL_SSSE3 [[gnu::target("ssse3")]]

ONDREL_SSSE3 inline void Put(char*& out, __m128i bytes, const Gather& g) {
    const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g.from.data()));
    // bytes: the g.length bytes that go out, in order, then zeros
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, from));
    out += g.length;
}

// Eight units none beyond U+07FF.
ONDREL_SSSE3 inline void PutUpToTwo(char*& out, __m128i v, __m128i ascii) {
    // v: 16-bit lanes 00000yyy yyxxxxxx; ascii: 0xFFFF for ASCII units, 0x0000 for the rest
    const __m128i two = _mm_or_si128(
        _mm_or_si128(_mm_srli_epi16(v, 6), _mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0x3F)), 8)),
        _mm_set1_epi16(static_cast<short>(0x80C0)));
    // two: lanes of bytes [110yyyyy, 10xxxxxx], lead first in memory
    const __m128i bytes = _mm_or_si128(_mm_and_si128(ascii, v), _mm_andnot_si128(ascii, two));
    // bytes: an ASCII unit's lane [0xxxxxxx, 0x00], any other's as in two
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ascii, _mm_setzero_si128())));
    // mask: bit k set when unit k is ASCII, bits 8..15 clear
    Put(out, bytes, TwoByteGathers[mask & 0xFF]);
}

// Four units (zero-extended to 32 bits) with the masks of those that are
// ASCII, and their class bits.
ONDREL_SSSE3 inline void PutUpToThree(char*& out, __m128i c, __m128i ascii, unsigned classes) {
    // c: 32-bit lanes 0x0000 zzzzyyyy yyxxxxxx; ascii: 0xFFFFFFFF for ASCII units, 0 for the rest
    const __m128i three = _mm_or_si128(
        _mm_or_si128(_mm_srli_epi32(c, 12), _mm_and_si128(_mm_slli_epi32(c, 2), _mm_set1_epi32(0x3F00))),
        _mm_or_si128(_mm_and_si128(_mm_slli_epi32(c, 16), _mm_set1_epi32(0x3F0000)),
                     _mm_slli_epi32(_mm_and_si128(c, _mm_set1_epi32(0xFFC0)), 18)));
    // three: lanes of bytes [0000zzzz, 00yyyyyy, 00xxxxxx, the bits above xxxxxx] in memory order
    const __m128i marked = _mm_or_si128(three, _mm_set1_epi32(static_cast<int>(0xC08080E0)));
    // marked: [1110zzzz, 10yyyyyy, 10xxxxxx, 110yyyyy (right for a unit below U+0800)]
    const __m128i bytes =
        _mm_or_si128(_mm_and_si128(ascii, _mm_slli_epi32(c, 16)), _mm_andnot_si128(ascii, marked));
    // bytes: an ASCII unit's lane [0, 0, 0xxxxxxx, 0], any other's as in marked
    Put(out, bytes, ThreeByteGathers[classes & 0xFF]);
}

// Eight units with the mask of those that are ASCII.
ONDREL_SSSE3 inline void PutEight(char*& out, __m128i v, __m128i ascii) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i upToTwo =
        _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xF800))), zero);
    // upToTwo: 16-bit lanes 0xFFFF for units below U+0800, 0x0000 for the rest
    const auto pastTwo = ~static_cast<unsigned>(_mm_movemask_epi8(upToTwo)) & 0xFFFF;
    // pastTwo: bits 2k and 2k+1 set when unit k is U+0800 or above
    if (pastTwo == 0) {
        PutUpToTwo(out, v, ascii);
        return;
    }
    const auto pastAscii = ~static_cast<unsigned>(_mm_movemask_epi8(ascii)) & 0xFFFF;
    const unsigned classes = (pastAscii & 0x5555) | (pastTwo & 0xAAAA);
    // classes: bit 2k set when unit k is beyond ASCII, bit 2k+1 when beyond U+07FF
    // units 0..3, then 4..7, zero-extended to 32-bit lanes, with their masks widened alike
    PutUpToThree(out, _mm_unpacklo_epi16(v, zero), _mm_unpacklo_epi16(ascii, ascii), classes);
    PutUpToThree(out, _mm_unpackhi_epi16(v, zero), _mm_unpackhi_epi16(ascii, ascii), classes >> 8);
}

}  // namespace

// The C library's own reading of the processor, made when it was loaded:
// libgcc's __builtin_cpu_supports would ask the processor again at every
// start, and CPUID is slow under a hypervisor.
bool CanEncodeUtf8Shuffled() {
#if defined(ONDREL_GLIBC_CPU_FEATURES)
    return CPU_FEATURE_ACTIVE(SSSE3);
#else
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
#endif
}

// At least sixteen units follow every block, and none of them gives fewer
// than one byte, so a sixteen-byte store never reaches past the text's UTF-8.
ONDREL_SSSE3 std::size_t EncodeUtf8Shuffled(const char16_t* s, std::size_t n, char*& out) {
    const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    std::size_t i = 0;
    for (; i + 32 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
        // a, b: units 0..7 and 8..15, one per 16-bit lane
        const __m128i asciiA = _mm_cmpeq_epi16(_mm_and_si128(a, high), _mm_setzero_si128());
        const __m128i asciiB = _mm_cmpeq_epi16(_mm_and_si128(b, high), _mm_setzero_si128());
        // asciiA, asciiB: lanes 0xFFFF for ASCII units, 0x0000 for the rest
        if (_mm_movemask_epi8(_mm_and_si128(asciiA, asciiB)) == 0xFFFF) {
            // the sixteen units as sixteen bytes
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
            out += 16;
            continue;
        }
        const __m128i paired = _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(a, surrogateBits), surrogate),
                                            _mm_cmpeq_epi16(_mm_and_si128(b, surrogateBits), surrogate));
        // paired: lane k 0xFFFF when unit k or unit 8 + k is a surrogate
        if (_mm_movemask_epi8(paired) != 0) break;
        PutEight(out, a, asciiA);
        PutEight(out, b, asciiB);
    }
    return i;
}

}  // namespace ondrel

#else

namespace ondrel {

bool CanEncodeUtf8Shuffled() {
    return false;
}

std::size_t EncodeUtf8Shuffled(const char16_t*, std::size_t, char*&) {
    return 0;
}

}  // namespace ondrel

#endif
