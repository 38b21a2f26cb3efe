#pragma once

#include <cstddef>
#include <string_view>

namespace ondrel {

// The ways WellFormedUtf8Prefix can take: sequence by sequence, byte by
// byte as a machine without vector instructions does (Scalar) or over
// sixteen bytes of ASCII at a time with SSE2; or 64 bytes a step by table
// lookups with SSSE3 or AVX2 where the processor has them. Every way gives
// the same length; the block ones leave the last bytes, and any block with a
// fault in it, to the sequence by sequence check.
enum class Utf8Validator { Scalar, Sse2, Ssse3, Avx2 };

inline constexpr Utf8Validator AllUtf8Validators[] = {Utf8Validator::Scalar, Utf8Validator::Sse2,
                                                      Utf8Validator::Ssse3, Utf8Validator::Avx2};

// True when this processor (and this build) can take that way.
bool CanValidateUtf8With(Utf8Validator validator);

// The fastest way this processor can take.
Utf8Validator BestUtf8Validator();

// As WellFormedUtf8Prefix, the way asked for; only where
// CanValidateUtf8With(validator).
std::size_t WellFormedUtf8PrefixWith(Utf8Validator validator, std::string_view bytes);

// The bytes of a block validator's step.
inline constexpr std::size_t Utf8CheckBlock = 64;

// The block validators. Each checks whole blocks from the start while at
// least one is left, and stops before the first block where a rule fails.
// The bytes before the returned multiple of Utf8CheckBlock are well-formed
// but for a last sequence that it may cut; the first fault, if any, starts
// in that sequence or after it.
std::size_t Utf8BlocksCheckedSsse3(const unsigned char* in, std::size_t size);
std::size_t Utf8BlocksCheckedAvx2(const unsigned char* in, std::size_t size);

}  // namespace ondrel
