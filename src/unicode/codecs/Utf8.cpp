#include "Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "Simd.h"
#if ONDREL_SSE2
#include <emmintrin.h>
#endif

#include "BitCount.h"
#include "Utf16.h"
#include "Utf8Blocks.h"
#include "Utf8Sequence.h"
#include "Utf8Shuffle.h"

namespace ondrel {

std::size_t DecodeUtf8(const unsigned char* in, std::size_t size, char16_t* out) {
    std::size_t i = 0;
    char16_t* const start = out;
    while (i < size) {
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        const Utf8Sequence sequence = NextSequence(in, size, i);
        i += sequence.length;
        out = PutUtf16(sequence.wellFormed ? sequence.codePoint : Replacement, out);
    }
    return static_cast<std::size_t>(out - start);
}

namespace {

// The validator itself, from `i` on, where a sequence starts; `wide`, with
// SSE2 where the build has it.
std::size_t WellFormedFrom(const unsigned char* in, std::size_t size, std::size_t i,
                           [[maybe_unused]] bool wide) {
#if ONDREL_SSE2
    // A block of sixteen at a time: its bytes beyond ASCII are taken from
    // its mask, sequence by sequence, without loading it again.
    while (wide && i + 16 <= size) {
        auto high = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i))));
        // high: bit k set when byte k is 0x80 or above
        std::size_t next = i + 16;
        while (high != 0) {
            const std::size_t lead = i + static_cast<std::size_t>(std::countr_zero(high));
            const Utf8Sequence sequence = NextSequence(in, size, lead);
            if (!sequence.wellFormed) return lead;
            const std::size_t end = lead + sequence.length;
            if (end >= i + 16) {
                next = end;
                break;
            }
            high &= ~0u << (end - i);
        }
        i = next;
    }
#endif
    while (i < size) {
        if (in[i] < 0x80) {
            ++i;
            continue;
        }
        const Utf8Sequence sequence = NextSequence(in, size, i);
        if (!sequence.wellFormed) return i;
        i += sequence.length;
    }
    return size;
}

// Where the sequence that `end` may cut starts, in bytes that are
// well-formed up to it but for that sequence: the last byte of the three
// before `end` that is no trail byte, else `end` itself.
std::size_t SequenceStartBefore(const unsigned char* in, std::size_t end) {
    for (std::size_t k = 1; k <= 3 && k <= end; ++k)
        if ((in[end - k] & 0xC0) != 0x80) return end - k;
    return end;
}

}  // namespace

std::size_t WellFormedUtf8PrefixWith(Utf8Validator validator, std::string_view text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t checked = 0;
    if (validator == Utf8Validator::Avx2) checked = Utf8BlocksCheckedAvx2(in, size);
    if (validator == Utf8Validator::Ssse3) checked = Utf8BlocksCheckedSsse3(in, size);
    // The blocks end anywhere in a sequence; the first fault, if any, is
    // in the block after them or the sequence they cut.
    return WellFormedFrom(in, size, SequenceStartBefore(in, checked), validator != Utf8Validator::Scalar);
}

std::size_t WellFormedUtf8Prefix(std::string_view text) {
    return WellFormedUtf8PrefixWith(BestUtf8Validator(), text);
}

std::size_t SequenceBoundaryBefore(std::string_view bytes, std::size_t end) {
    // Trail bytes are 80..BF and a sequence has at most three: a sequence
    // that reaches `end` starts on one of the three bytes before it.
    for (std::size_t k = 0; k <= 3 && k < end; ++k)
        if ((static_cast<unsigned char>(bytes[end - k]) & 0xC0) != 0x80) return end - k;
    return end;
}

IllFormedSubpart IllFormedSubpartAt(std::string_view bytes, std::size_t at) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const Utf8Sequence sequence = NextSequence(in, bytes.size(), at);
    // A lead byte whose trail bytes are all there but run out with the bytes.
    const bool cut = LeadTable[in[at]].trailCount > 0 && at + sequence.length == bytes.size() &&
                     sequence.length <= LeadTable[in[at]].trailCount;
    return {sequence.length, cut};
}

namespace {

// The bytes whose two high bits are `top` (0x80 or 0xC0).
std::size_t CountTopBits(std::string_view bytes, unsigned char top, [[maybe_unused]] CodecLoop loop) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t count = 0;
    std::size_t i = 0;
#if ONDREL_SSE2
    const __m128i mask = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i want = _mm_set1_epi8(static_cast<char>(top));
    // Each byte of `sums` counts up to 255 blocks, then is added up wide.
    while (loop == CodecLoop::Sse2 && i + 16 <= size) {
        __m128i sums = _mm_setzero_si128();
        const std::size_t end = std::min(size - 15, i + 255 * 16);
        for (; i < end; i += 16) {
            const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            // 0xFF where the byte's high bits are `top`: subtracting it adds one
            sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(_mm_and_si128(bytes16, mask), want));
        }
        const __m128i wide = _mm_sad_epu8(sums, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(wide)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(wide, 8)));
    }
#endif
    for (; i < size; ++i) count += (in[i] & 0xC0) == top;
    return count;
}

}  // namespace

std::size_t CountUtf8Sequences(std::string_view wellFormed, CodecLoop loop) {
    return CountTopBits(wellFormed, 0xC0, loop);
}

std::size_t CountUtf8TrailBytes(std::string_view bytes, CodecLoop loop) {
    return CountTopBits(bytes, 0x80, loop);
}

std::u16string Utf8ToText(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    const std::size_t n =
        DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text.data());
    text.resize(n);
    return text;
}

std::size_t Utf8Length(std::u16string_view text) {
    std::size_t length = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            length += 1;
        } else if (c < 0x800) {
            length += 2;
        } else if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
            length += 4;
            ++i;
        } else {
            length += 3;  // BMP character, or an unpaired surrogate as U+FFFD
        }
    }
    return length;
}

namespace {

// One unit beyond ASCII, or a surrogate pair; returns the units taken.
[[gnu::always_inline]] inline std::size_t PutUtf8(const char16_t* s, std::size_t left, char*& out) {
    const auto [c, units] = ReadCodePoint(s, left);
    if (c < 0x10000) {
        out = PutBmpUtf8(c, out);
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return units;
}

#if ONDREL_SSE2
// The same kept out of line, for the blocks where a letter is rare: their
// loop stays small.
[[gnu::noinline]] std::size_t PutUtf8Apart(const char16_t* s, std::size_t left, char*& out) {
    return PutUtf8(s, left, out);
}
#endif

// The units from `i` up to `end` (or one past it, when a pair crosses it);
// returns where it stopped.
std::size_t PutUnitByUnit(const char16_t* s, std::size_t n, std::size_t i, std::size_t end, char*& out) {
    while (i < end) {
        if (s[i] < 0x80) {
            *out++ = static_cast<char>(s[i++]);
            continue;
        }
        i += PutUtf8(s + i, n - i, out);
    }
    return i;
}

#if ONDREL_SSE2
// Sixteen units as bytes, unit k in byte k when below 0x100, else 0xFF
// (right for the ASCII ones); and a mask of the units beyond ASCII.
__m128i PackedAscii(const char16_t* s) {
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8)));
}
unsigned BeyondAscii(const char16_t* s) {
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i a =
        _mm_cmpeq_epi16(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), high), zero);
    const __m128i b =
        _mm_cmpeq_epi16(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8)), high), zero);
    // a, b: units 0..7 and 8..15, 16-bit lanes 0xFFFF for ASCII units, 0x0000 for the rest
    const __m128i ascii = _mm_packs_epi16(a, b);
    // ascii: byte k 0xFF when unit k is ASCII, else 0x00
    return ~static_cast<unsigned>(_mm_movemask_epi8(ascii)) & 0xFFFF;
}
#endif

}  // namespace

bool CanEncodeUtf8With(Utf8Encoder encoder) {
    switch (encoder) {
        case Utf8Encoder::Scalar:
            return true;
        case Utf8Encoder::Sse2:
            return ONDREL_SSE2;
        case Utf8Encoder::Shuffled:
            return CanEncodeUtf8Shuffled();
    }
    return false;
}

char* EncodeUtf8(std::u16string_view text, char* out) {
    const Utf8Encoder fastest = CanEncodeUtf8With(Utf8Encoder::Shuffled) ? Utf8Encoder::Shuffled
                                : CanEncodeUtf8With(Utf8Encoder::Sse2)   ? Utf8Encoder::Sse2
                                                                         : Utf8Encoder::Scalar;
    return EncodeUtf8With(fastest, text, out);
}

char* EncodeUtf8With(Utf8Encoder encoder, std::u16string_view text, char* out) {
    const std::size_t n = text.size();
    const char16_t* s = text.data();
    std::size_t i = 0;
    if (encoder == Utf8Encoder::Shuffled) {
        while (i + 32 <= n) {
            i += EncodeUtf8Shuffled(s + i, n - i, out);
            if (i + 32 > n) break;
            i = PutUnitByUnit(s, n, i, i + 16, out);  // a block with a surrogate
        }
    }
#if ONDREL_SSE2
    // Sixteen units at a time (after the shuffled way, whose last blocks
    // it leaves to the unit-by-unit end). In a block with units beyond ASCII, each run
    // of ASCII before one is stored sixteen bytes wide from where it starts,
    // the unit's bytes over what is past the run. With at least sixteen
    // units still to come after the run, the text's own UTF-8 reaches past
    // every such store; the input is read no further than 32 units ahead.
    while (encoder != Utf8Encoder::Scalar && i + 32 <= n) {
        unsigned high = BeyondAscii(s + i);
        if (high == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), PackedAscii(s + i));
            out += 16;
            i += 16;
            continue;
        }
        // A block mostly beyond ASCII (CJK, Cyrillic): one by one is cheaper.
        if (BitCount16(high) > 6) {
            for (const std::size_t end = i + 32; i < end;) {
                const char16_t c = s[i];
                if (c < 0x80) {
                    *out++ = static_cast<char>(c);
                    ++i;
                } else if (c < 0xD800 || c > 0xDFFF) {
                    out = PutBmpUtf8(c, out);
                    ++i;
                } else {
                    i += PutUtf8(s + i, n - i, out);
                }
            }
            continue;
        }
        std::size_t run = 0;
        while (high != 0) {
            const auto unit = static_cast<std::size_t>(std::countr_zero(high));
            high &= high - 1;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), PackedAscii(s + i + run));
            out += unit - run;
            const std::size_t taken = PutUtf8Apart(s + i + unit, n - i - unit, out);
            if (taken == 2) high &= ~(1u << (unit + 1));  // the low surrogate is done
            run = unit + taken;
        }
        if (run < 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), PackedAscii(s + i + run));
            out += 16 - run;
            run = 16;
        }
        i += run;  // 17 when a pair ends past the block
    }
#endif
    PutUnitByUnit(s, n, i, n, out);
    return out;
}

std::string TextToUtf8(std::u16string_view text) {
    std::string bytes(Utf8Length(text), '\0');
    EncodeUtf8(text, bytes.data());
    return bytes;
}

std::size_t FirstNonAscii(std::string_view bytes, [[maybe_unused]] CodecLoop loop) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
#if ONDREL_SSE2
    for (; loop == CodecLoop::Sse2 && i + 16 <= size; i += 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
        // high: bit k set when byte k is 0x80 or above
        if (high != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
    }
#endif
    for (; i < size; ++i)
        if (in[i] >= 0x80) return i;
    return size;
}

}  // namespace ondrel
