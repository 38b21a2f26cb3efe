#pragma once

#include <cstddef>
#include <string_view>

namespace ondrel {

// The ways EncodeUtf8 can take: unit by unit, the code of a machine
// without vector instructions; sixteen units at a time with SSE2; or with
// the byte shuffle (SSSE3) where the processor has one. EncodeUtf8 takes the
// fastest this processor and build can; all give the same bytes.
enum class Utf8Encoder { Scalar, Sse2, Shuffled };

inline constexpr Utf8Encoder AllUtf8Encoders[] = {Utf8Encoder::Scalar, Utf8Encoder::Sse2,
                                                  Utf8Encoder::Shuffled};

// True when this processor (and this build) can take that way.
bool CanEncodeUtf8With(Utf8Encoder encoder);

// As EncodeUtf8, the way asked for; only where CanEncodeUtf8With(encoder).
char* EncodeUtf8With(Utf8Encoder encoder, std::u16string_view text, char* out);

// True when this processor has the byte shuffle (SSSE3) that
// EncodeUtf8Shuffled needs.
bool CanEncodeUtf8Shuffled();

// The bulk of EncodeUtf8 on processors with SSSE3. Encodes blocks of
// sixteen units while at least 32 remain, and stops before the first block
// that holds a surrogate; returns how many units it took, and `out` moves on
// past their bytes. Each store is at most sixteen bytes wide and starts
// where the output has got to, and a block is read whole before its bytes
// are stored.
std::size_t EncodeUtf8Shuffled(const char16_t* s, std::size_t n, char*& out);

}  // namespace ondrel
