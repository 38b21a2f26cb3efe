#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Simd.h"

namespace ondrel {

// UTF-8 straight from the bytes of a single-byte page: the same bytes as
// decoding them and encoding the text, without the text in between.
class SingleByteToUtf8 {
public:
    explicit SingleByteToUtf8(const std::array<char16_t, 256>& table);
    // `out` has room for TranscodeRoom(count) bytes: runs of ASCII are
    // stored sixteen bytes wide and each letter four bytes wide, keeping
    // what belongs to them. Returns the end of what was written.
    char* Transcode(const unsigned char* in, std::size_t count, char* out,
                    CodecLoop loop = FastestCodecLoop) const;
    static constexpr std::size_t TranscodeRoom(std::size_t count) { return 3 * count + 16; }

private:
    std::array<std::uint32_t, 256> cells_{};  // UTF-8 bytes, then the length, in memory order
    bool keepsAscii_ = true;
};

}  // namespace ondrel
