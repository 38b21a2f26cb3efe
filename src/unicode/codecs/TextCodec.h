#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "CodePage.h"

namespace ondrel {

// The code page of every function here is one of the Unicode forms or a
// legacy page's number: SystemAnsi is resolved before (ResolveCodePage),
// and an unsupported page converts as FallbackAnsi.

// The text of `bytes` in `codePage`, and back.
std::u16string DecodeText(std::string_view bytes, CodePage codePage);
std::string EncodeText(std::u16string_view text, CodePage codePage);

// Decoding without a second buffer for the encodings that can do it: the
// raw bytes are placed inside the text's own storage, where the decoder can
// overwrite them as it goes (DecodeText; the streamed writer decodes each
// chunk of UTF-16 or UTF-32 so in a buffer of its own).
struct DecodeLayout {
    std::size_t units;        // code units to allocate for the raw bytes
    std::size_t byteOffset;   // where the raw bytes go, in bytes from data()
    std::size_t bytesPlaced;  // how many of them: UTF-16LE leaves an odd last byte out
};

DecodeLayout LayoutFor(CodePage codePage, std::size_t byteCount);

// `text` was sized per LayoutFor(codePage, byteCount) and holds the raw bytes
// at that offset; afterwards it holds the decoded text.
void DecodeInPlace(std::u16string& text, std::size_t byteCount, CodePage codePage);

// The same in plain storage of LayoutFor(codePage, n).units units, n >=
// byteCount, whose raw bytes sit at LayoutFor(codePage, n).byteOffset: a file
// that shrank after it was measured leaves fewer. Returns the units decoded.
std::size_t DecodeInPlace(char16_t* storage, std::size_t byteOffset, std::size_t byteCount,
                          CodePage codePage);

}  // namespace ondrel
