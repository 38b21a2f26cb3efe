#pragma once

#include <cstdint>

namespace ondrel {

// Code page identifiers keep their Windows numbers: files and callers speak them.
using CodePage = std::int32_t;

inline constexpr CodePage AutoDetect = -1;  // ask the reader to find the encoding
inline constexpr CodePage SystemAnsi = 0;   // legacy code page of the user's locale
inline constexpr CodePage Utf16LE = 1200;
inline constexpr CodePage Utf16BE = 1201;
inline constexpr CodePage Utf32LE = 12000;
inline constexpr CodePage Utf32BE = 12001;
inline constexpr CodePage Utf8 = 65001;

// The legacy page when no other is known: that of a locale without one, and
// what an unsupported page converts as.
inline constexpr CodePage FallbackAnsi = 1252;

}  // namespace ondrel
