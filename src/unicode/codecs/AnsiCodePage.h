#pragma once

#include <array>
#include <string>
#include <string_view>

#include "CodePage.h"

namespace ondrel {

// Legacy Windows code pages, converted byte for byte the way Windows converts
// them (MultiByteToWideChar / WideCharToMultiByte with flags 0), so that old
// subtitles decode here exactly as they did on the machine that wrote them.
// Supported: 874, 1250-1258, 932, 936, 949, 950.

bool IsSupportedAnsiCodePage(CodePage codePage);

// The 256-entry byte -> UTF-16 table of a single-byte page (874, 1250-1258);
// nullptr for a double-byte page or an unsupported one. Every byte maps to
// exactly one code unit.
const std::array<char16_t, 256>* SingleByteTable(CodePage codePage);

// Decodes as MultiByteToWideChar(codePage, 0, ...) into `out`, which holds
// `count` units. Never fails: undefined or cut-off sequences give the page's
// default character as Windows does. An unsupported page decodes as 1252. It may share one buffer
// with `in` when `in` starts at least `count` bytes past `out`: every unit
// takes at least one byte, so the writer never overtakes the reader.
// Returns the number of units written.
std::size_t DecodeAnsiInto(const unsigned char* in, std::size_t count, char16_t* out, CodePage codePage);

// A place at or shortly before `end` where a character starts, so that the
// bytes before it decode alone as they do in the whole; `end` for a
// single-byte page. The byte at `end` is read: 0 < end < the bytes' count.
std::size_t CharacterBoundaryBefore(const unsigned char* in, std::size_t end, CodePage codePage);

}  // namespace ondrel
