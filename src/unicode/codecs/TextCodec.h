#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CodePage.h"

namespace ondrel {

// Decoding without a second buffer for the encodings that can do it: the
// raw bytes are placed inside the text's own storage, where the decoder can
// overwrite them as it goes. A reader fills the bytes straight from the file.
struct DecodeLayout {
    std::size_t units;        // code units to allocate for the raw bytes
    std::size_t byteOffset;   // where the raw bytes go, in bytes from data()
    std::size_t bytesPlaced;  // how many of them: UTF-16LE leaves an odd last byte out
};

// The code page of every function here is one of the Unicode forms or a
// legacy page's number; SystemAnsi is resolved before (ResolveCodePage),
// and an unsupported page converts as FallbackAnsi.

// The text of `bytes` in `codePage`, and back.
std::u16string DecodeText(std::string_view bytes, CodePage codePage);
std::string EncodeText(std::u16string_view text, CodePage codePage);

DecodeLayout LayoutFor(CodePage codePage, std::size_t byteCount);

// Sizes an empty text to `units` code units, ready to be filled.
void AllocateText(std::u16string& text, std::size_t units);

// Asks for huge pages over storage of a large text that is about to be filled.
void AdviseHugePages(char16_t* storage, std::size_t units);

// Maps the huge pages of a large range that a read is about to fill, before
// the read copies into it.
void PrefaultHugePages(char* begin, std::size_t bytes);

// `text` was sized per LayoutFor(codePage, byteCount) and holds the raw bytes
// at that offset; afterwards it holds the decoded text.
void DecodeInPlace(std::u16string& text, std::size_t byteCount, CodePage codePage);

// The same in plain storage of LayoutFor(codePage, n).units units, n >=
// byteCount, whose raw bytes sit at LayoutFor(codePage, n).byteOffset: a file
// that shrank after it was measured leaves fewer. Returns the units decoded.
std::size_t DecodeInPlace(char16_t* storage, std::size_t byteOffset, std::size_t byteCount, CodePage codePage);

// UTF-8 straight from the bytes of a single-byte page: the same bytes as
// decoding them and encoding the text, without the text in between.
class SingleByteToUtf8 {
public:
    explicit SingleByteToUtf8(const std::array<char16_t, 256>& table);
    // `out` has room for TranscodeRoom(count) bytes: runs of ASCII are
    // stored sixteen bytes wide and each letter four bytes wide, keeping
    // what belongs to them. Returns the end of what was written.
    char* Transcode(const unsigned char* in, std::size_t count, char* out) const;
    static constexpr std::size_t TranscodeRoom(std::size_t count) { return 3 * count + 16; }

private:
    std::array<std::uint32_t, 256> cells_{};  // UTF-8 bytes, then the length, in memory order
    bool keepsAscii_ = true;
};

}  // namespace ondrel
