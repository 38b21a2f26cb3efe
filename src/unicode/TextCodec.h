#pragma once

#include <cstddef>
#include <string>

#include "unicode/CodePage.h"

namespace ondrel {

// Decoding without a second buffer for the encodings that can do it: the
// raw bytes are placed inside the text's own storage, where the decoder can
// overwrite them as it goes. A reader fills the bytes straight from the file.
struct DecodeLayout {
    std::size_t units;        // code units to allocate for the raw bytes
    std::size_t byteOffset;   // where the raw bytes go, in bytes from data()
    std::size_t bytesPlaced;  // how many of them: UTF-16LE leaves an odd last byte out
};

DecodeLayout LayoutFor(CodePage codePage, std::size_t byteCount);

// Sizes an empty text to `units` code units, ready to be filled.
void AllocateText(std::u16string& text, std::size_t units);

// `text` was sized per LayoutFor(codePage, byteCount) and holds the raw bytes
// at that offset; afterwards it holds the decoded text.
void DecodeInPlace(std::u16string& text, std::size_t byteCount, CodePage codePage);

}  // namespace ondrel
