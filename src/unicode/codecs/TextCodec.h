#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "CodePage.h"

namespace ondrel {

// The code page of every function here is one of the Unicode forms or a
// legacy page's number: SystemAnsi is resolved before (ResolveCodePage),
// and an unsupported page converts as FallbackAnsi.

// Decodes in place the `byteCount` raw bytes that sit `byteOffset` bytes into
// `storage`, writing over them as it goes. UTF-16 and UTF-32 take their bytes
// at offset 0 in (byteCount + 1) / 2 units; UTF-8 and the legacy pages, whose
// every unit takes at least one byte, in byteCount units with the bytes in
// the upper half (offset byteCount), so the writer never overtakes the
// reader. Returns the units decoded.
std::size_t DecodeInPlace(char16_t* storage, std::size_t byteOffset, std::size_t byteCount,
                          CodePage codePage);

}  // namespace ondrel
