#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Simd.h"
#include "Utf8Text.h"

namespace ondrel {

// Decodes UTF-8 into UTF-16. Each maximal ill-formed subpart becomes one
// U+FFFD, as the Unicode standard recommends. Writes at most `size` code units
// into `out` and returns how many were written.
//
// `out` may overlap the input when it starts at least `size` bytes before the
// input: every code unit consumes at least one input byte, so the writer
// never overtakes the reader.
std::size_t DecodeUtf8(const unsigned char* in, std::size_t size, char16_t* out);

// Number of UTF-8 bytes for the text; an unpaired surrogate counts as U+FFFD.
std::size_t Utf8Length(std::u16string_view text);

// One code point of the BMP that is no surrogate, as one to three bytes of
// UTF-8; returns one past the last byte written.
inline char* PutBmpUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Encodes UTF-16 as UTF-8 into `out`, which holds Utf8Length(text) bytes
// (at most 3 * text.size()).
// Returns one past the last byte written.
char* EncodeUtf8(std::u16string_view text, char* out);

// The length of the longest start of `bytes` that is well-formed: it ends
// where a sequence ends, and decoding the rest apart gives the same text.
// All of them are well-formed exactly when DecodeUtf8 and EncodeUtf8 give
// them back byte for byte.
std::size_t WellFormedUtf8Prefix(std::string_view bytes);

// A place at or shortly before `end` (0 < end < bytes.size()) where no
// sequence is cut: the bytes before it and from it decode apart as they
// decode together.
std::size_t SequenceBoundaryBefore(std::string_view bytes, std::size_t end);

// The maximal ill-formed subpart at `at`, where the bytes from `at` on are
// not well-formed: its length (at least one byte), and whether it is the
// start of a sequence that the end of `bytes` cuts off.
struct IllFormedSubpart {
    std::size_t length;
    bool cutByEnd;
};
IllFormedSubpart IllFormedSubpartAt(std::string_view bytes, std::size_t at);

// The sequences of two bytes or more in well-formed UTF-8: its lead bytes
// (C0..FF).
std::size_t CountUtf8Sequences(std::string_view wellFormed, CodecLoop loop = FastestCodecLoop);
// The bytes that can only be trail bytes (80..BF): at least one in every
// sequence of two bytes or more.
std::size_t CountUtf8TrailBytes(std::string_view bytes, CodecLoop loop = FastestCodecLoop);

// The position of the first byte >= 0x80; bytes.size() when all are ASCII.
std::size_t FirstNonAscii(std::string_view bytes, CodecLoop loop = FastestCodecLoop);

}  // namespace ondrel
