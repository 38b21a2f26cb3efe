#pragma once

#include <cstddef>
#include <string_view>

namespace ondrel {

// The two ways EncodeUtf8 can take: sixteen units at a time with SSE2
// alone, or with the byte shuffle where the processor has one. EncodeUtf8
// takes the second when it can; both give the same bytes.
enum class Utf8Encoder { Portable, Shuffled };

// As EncodeUtf8, the way asked for; Shuffled only where
// CanEncodeUtf8Shuffled().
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
