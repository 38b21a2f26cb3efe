#pragma once

// The vector paths the codecs take beside their portable code. A machine
// without them (arm64, s390x) runs the portable code alone, and so does a
// build with ONDREL_PORTABLE_CODECS, so that its tests run on any machine.
#if defined(__SSE2__) && !defined(ONDREL_PORTABLE_CODECS)
#define ONDREL_SSE2 1
#else
#define ONDREL_SSE2 0
#endif

// The loop a codec with an SSE2 one runs: byte by byte, the code of a
// machine without vector instructions, or the SSE2 loop where the build has
// it. Such a codec takes the loop as an argument, the fastest by default, so
// that one test binary runs both.
enum class CodecLoop { Scalar, Sse2 };
inline constexpr CodecLoop FastestCodecLoop = ONDREL_SSE2 ? CodecLoop::Sse2 : CodecLoop::Scalar;

// SSSE3 and AVX2 are asked of the processor at run time, on any x86.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(ONDREL_PORTABLE_CODECS)
#define ONDREL_X86 1
#else
#define ONDREL_X86 0
#endif
