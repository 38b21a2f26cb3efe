#include "Utf8Blocks.h"

#include "Simd.h"

#if ONDREL_X86

#include <immintrin.h>

#include <array>
#include <cstdint>

// glibc's reading of the processor, as the encoder asks it (see there).
#if defined(__GLIBC__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#define ONDREL_GLIBC_CPU_FEATURES 1
#include <sys/platform/x86.h>
#endif

namespace ondrel {
namespace {

// The table-lookup check of Keiser and Lemire ("Validating UTF-8 in less
// than one instruction per byte", 2021). Every fault of UTF-8 but a
// sequence cut off by the end shows in a pair of bytes, the first one's
// two nibbles and the second one's high nibble: a bit for each kind of
// fault, set in three sixteen-entry tables, is set in all three lookups of
// a pair exactly when the pair has that fault. What a pair cannot show, a
// third or fourth byte that should be a trail byte and is not (or is one
// and should not be), is told by the bytes two and three back.
enum PairFault : std::uint8_t {
    LeadWithoutTrail = 1 << 0,  // 11xxxxxx then 0xxxxxxx or 11xxxxxx
    TrailAfterAscii = 1 << 1,   // 0xxxxxxx 10xxxxxx
    Overlong3 = 1 << 2,         // E0 80..9F
    AboveMaximum = 1 << 3,      // F4 90..BF, F5..FF 90..BF
    Surrogate = 1 << 4,         // ED A0..BF
    Overlong2 = 1 << 5,         // C0..C1 80..BF
    Overlong4OrAbove = 1 << 6,  // F0 80..8F, F5..FF 80..8F
    TrailAfterTrail = 1 << 7,   // 10xxxxxx 10xxxxxx: a fault only where no third or fourth byte is due
};

constexpr std::uint16_t Nibbles(unsigned first, unsigned last) {
    std::uint16_t set = 0;
    for (unsigned n = first; n <= last; ++n) set = static_cast<std::uint16_t>(set | 1u << n);
    return set;
}

// Each fault as the nibbles that make it: first byte's high, its low, the
// second byte's high.
struct PairRule {
    std::uint16_t firstHigh, firstLow, secondHigh;
    std::uint8_t fault;
};

constexpr std::uint16_t AnyNibble = Nibbles(0, 15);
constexpr std::uint16_t TrailHigh = Nibbles(0x8, 0xB);
constexpr std::uint16_t NoTrailHigh = Nibbles(0x0, 0x7) | Nibbles(0xC, 0xF);

constexpr PairRule PairRules[] = {
    {Nibbles(0xC, 0xF), AnyNibble, NoTrailHigh, LeadWithoutTrail},
    {Nibbles(0x0, 0x7), AnyNibble, TrailHigh, TrailAfterAscii},
    {Nibbles(0xE, 0xE), Nibbles(0x0, 0x0), Nibbles(0x8, 0x9), Overlong3},
    {Nibbles(0xF, 0xF), Nibbles(0x4, 0xF), Nibbles(0x9, 0xB), AboveMaximum},
    {Nibbles(0xE, 0xE), Nibbles(0xD, 0xD), Nibbles(0xA, 0xB), Surrogate},
    {Nibbles(0xC, 0xC), Nibbles(0x0, 0x1), TrailHigh, Overlong2},
    {Nibbles(0xF, 0xF), Nibbles(0x0, 0x0), Nibbles(0x8, 0x8), Overlong4OrAbove},
    {Nibbles(0xF, 0xF), Nibbles(0x5, 0xF), Nibbles(0x8, 0x8), Overlong4OrAbove},
    {Nibbles(0x8, 0xB), AnyNibble, TrailHigh, TrailAfterTrail},
};

using NibbleTable = std::array<std::uint8_t, 16>;

constexpr NibbleTable MakeTable(std::uint16_t PairRule::*nibbles) {
    NibbleTable table{};
    for (unsigned n = 0; n < 16; ++n)
        for (const PairRule& rule : PairRules)
            if (rule.*nibbles >> n & 1) table[n] = static_cast<std::uint8_t>(table[n] | rule.fault);
    return table;
}

constexpr NibbleTable FirstHighTable = MakeTable(&PairRule::firstHigh);
constexpr NibbleTable FirstLowTable = MakeTable(&PairRule::firstLow);
constexpr NibbleTable SecondHighTable = MakeTable(&PairRule::secondHigh);

// Two rules that share a bit must not make a third pair out of their
// nibbles: the three lookups agree with the rules on every pair.
constexpr bool TablesKeepTheRules() {
    for (unsigned h1 = 0; h1 < 16; ++h1)
        for (unsigned l1 = 0; l1 < 16; ++l1)
            for (unsigned h2 = 0; h2 < 16; ++h2) {
                std::uint8_t ruled = 0;
                for (const PairRule& rule : PairRules)
                    if ((rule.firstHigh >> h1 & 1) && (rule.firstLow >> l1 & 1) &&
                        (rule.secondHigh >> h2 & 1))
                        ruled = static_cast<std::uint8_t>(ruled | rule.fault);
                if ((FirstHighTable[h1] & FirstLowTable[l1] & SecondHighTable[h2]) != ruled) return false;
            }
    return true;
}
static_assert(TablesKeepTheRules());

#define ONDREL_SSSE3 [[gnu::target("ssse3")]]
#define ONDREL_AVX2 [[gnu::target("avx2")]]

ONDREL_SSSE3 inline __m128i Load(const NibbleTable& table) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data()));
}

// The faults of sixteen bytes, `prev` being the sixteen before them.
ONDREL_SSSE3 inline __m128i Faults(__m128i bytes, __m128i prev) {
    const __m128i low = _mm_set1_epi8(0x0F);
    const __m128i prev1 = _mm_alignr_epi8(bytes, prev, 15);
    // prev1: byte k is byte k - 1 of the input (k = 0: the last of prev)
    const __m128i firstHigh =
        _mm_shuffle_epi8(Load(FirstHighTable), _mm_and_si128(_mm_srli_epi16(prev1, 4), low));
    const __m128i firstLow = _mm_shuffle_epi8(Load(FirstLowTable), _mm_and_si128(prev1, low));
    const __m128i secondHigh =
        _mm_shuffle_epi8(Load(SecondHighTable), _mm_and_si128(_mm_srli_epi16(bytes, 4), low));
    const __m128i pair = _mm_and_si128(_mm_and_si128(firstHigh, firstLow), secondHigh);
    // pair: byte k the faults of bytes k - 1 and k, TrailAfterTrail among them
    const __m128i prev2 = _mm_alignr_epi8(bytes, prev, 14);
    const __m128i prev3 = _mm_alignr_epi8(bytes, prev, 13);
    const __m128i due = _mm_or_si128(_mm_subs_epu8(prev2, _mm_set1_epi8(static_cast<char>(0xE0 - 0x80))),
                                     _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(0xF0 - 0x80))));
    // due: byte k 0x80 or above where byte k - 2 is E0..FF or byte k - 3 is F0..FF,
    // so that byte k is a sequence's third or fourth byte
    // A third or fourth byte is well placed exactly where pair is TrailAfterTrail alone.
    return _mm_xor_si128(pair, _mm_and_si128(due, _mm_set1_epi8(static_cast<char>(0x80))));
}

ONDREL_SSSE3 inline bool Any(__m128i v) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) != 0xFFFF;
}

ONDREL_AVX2 inline __m256i Load2(const NibbleTable& table) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())));
}

// The bytes of `bytes` moved up by `count` (1 to 3), the last of `prev`
// coming in below.
template <int count>
ONDREL_AVX2 inline __m256i Back(__m256i bytes, __m256i prev) {
    const __m256i middle = _mm256_permute2x128_si256(prev, bytes, 0x21);
    // middle: the high half of prev, then the low half of bytes
    return _mm256_alignr_epi8(bytes, middle, 16 - count);
}

// As above, for 32 bytes.
ONDREL_AVX2 inline __m256i Faults(__m256i bytes, __m256i prev) {
    const __m256i low = _mm256_set1_epi8(0x0F);
    const __m256i prev1 = Back<1>(bytes, prev);
    const __m256i firstHigh =
        _mm256_shuffle_epi8(Load2(FirstHighTable), _mm256_and_si256(_mm256_srli_epi16(prev1, 4), low));
    const __m256i firstLow = _mm256_shuffle_epi8(Load2(FirstLowTable), _mm256_and_si256(prev1, low));
    const __m256i secondHigh =
        _mm256_shuffle_epi8(Load2(SecondHighTable), _mm256_and_si256(_mm256_srli_epi16(bytes, 4), low));
    const __m256i pair = _mm256_and_si256(_mm256_and_si256(firstHigh, firstLow), secondHigh);
    const __m256i due = _mm256_or_si256(
        _mm256_subs_epu8(Back<2>(bytes, prev), _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80))),
        _mm256_subs_epu8(Back<3>(bytes, prev), _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80))));
    return _mm256_xor_si256(pair, _mm256_and_si256(due, _mm256_set1_epi8(static_cast<char>(0x80))));
}

ONDREL_AVX2 inline bool Any(__m256i v) {
    return _mm256_testz_si256(v, v) == 0;
}

}  // namespace

bool CanValidateUtf8With(Utf8Validator validator) {
    switch (validator) {
        case Utf8Validator::Scalar:
            return true;
        case Utf8Validator::Sse2:
            return ONDREL_SSE2;
        case Utf8Validator::Ssse3:
#if defined(ONDREL_GLIBC_CPU_FEATURES)
            return CPU_FEATURE_ACTIVE(SSSE3);
#else
            return __builtin_cpu_supports("ssse3");
#endif
        case Utf8Validator::Avx2:
#if defined(ONDREL_GLIBC_CPU_FEATURES)
            return CPU_FEATURE_ACTIVE(AVX2);
#else
            return __builtin_cpu_supports("avx2");
#endif
    }
    return false;
}

Utf8Validator BestUtf8Validator() {
    static const Utf8Validator best = CanValidateUtf8With(Utf8Validator::Avx2)    ? Utf8Validator::Avx2
                                      : CanValidateUtf8With(Utf8Validator::Ssse3) ? Utf8Validator::Ssse3
                                      : ONDREL_SSE2                               ? Utf8Validator::Sse2
                                                                                  : Utf8Validator::Scalar;
    return best;
}

// Every block takes the lookups, all ASCII or not: a branch around them
// for the blocks of ASCII costs more than it spares on text where they
// come and go at random (about two blocks of three hold a letter beyond
// ASCII in Western European dialogue), and the lookups alone already run
// at half memchr's speed.
ONDREL_SSSE3 std::size_t Utf8BlocksCheckedSsse3(const unsigned char* in, std::size_t size) {
    __m128i prev = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + Utf8CheckBlock <= size; i += Utf8CheckBlock) {
        const auto* at = reinterpret_cast<const __m128i*>(in + i);
        const __m128i a = _mm_loadu_si128(at);
        const __m128i b = _mm_loadu_si128(at + 1);
        const __m128i c = _mm_loadu_si128(at + 2);
        const __m128i d = _mm_loadu_si128(at + 3);
        const __m128i faults = _mm_or_si128(_mm_or_si128(Faults(a, prev), Faults(b, a)),
                                            _mm_or_si128(Faults(c, b), Faults(d, c)));
        if (Any(faults)) break;
        prev = d;
    }
    return i;
}

ONDREL_AVX2 std::size_t Utf8BlocksCheckedAvx2(const unsigned char* in, std::size_t size) {
    __m256i prev = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + Utf8CheckBlock <= size; i += Utf8CheckBlock) {
        const auto* at = reinterpret_cast<const __m256i*>(in + i);
        const __m256i a = _mm256_loadu_si256(at);
        const __m256i b = _mm256_loadu_si256(at + 1);
        if (Any(_mm256_or_si256(Faults(a, prev), Faults(b, a)))) break;
        prev = b;
    }
    return i;
}

}  // namespace ondrel

#else

namespace ondrel {

bool CanValidateUtf8With(Utf8Validator validator) {
    return validator == Utf8Validator::Scalar;
}

Utf8Validator BestUtf8Validator() {
    return Utf8Validator::Scalar;
}

std::size_t Utf8BlocksCheckedSsse3(const unsigned char*, std::size_t) {
    return 0;
}

std::size_t Utf8BlocksCheckedAvx2(const unsigned char*, std::size_t) {
    return 0;
}

}  // namespace ondrel

#endif
