#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "CodePage.h"
#include "Simd.h"

namespace ondrel {

namespace ansi {
struct DoubleBytePage;
struct PageSpec;
}  // namespace ansi

// UTF-8 straight from the bytes of a double-byte page (932, 936, 949, 950):
// the same bytes as decoding them as DecodeAnsiInto does and encoding the
// text, without the text in between. A lead byte's row of cells is made the
// first time the lead byte is met, so that a short text pays only for the
// rows it uses.
class DoubleByteToUtf8 {
public:
    // `codePage` is a double-byte page (IsDoubleBytePage).
    explicit DoubleByteToUtf8(CodePage codePage);
    ~DoubleByteToUtf8();
    DoubleByteToUtf8(const DoubleByteToUtf8&) = delete;
    DoubleByteToUtf8& operator=(const DoubleByteToUtf8&) = delete;

    // `in` holds whole characters, framed as DecodeAnsiInto frames them: a
    // lead byte last stands alone. `out` has room for TranscodeRoom(count)
    // bytes: each character is stored four bytes wide, and runs of ASCII
    // sixteen. Returns the end of what was written.
    char* Transcode(const unsigned char* in, std::size_t count, char* out, CodecLoop loop = FastestCodecLoop);
    static constexpr std::size_t TranscodeRoom(std::size_t count) { return 3 * count + 16; }

private:
    explicit DoubleByteToUtf8(const ansi::PageSpec& page);
    const std::uint32_t* MakeRow(unsigned char lead);

    const ansi::DoubleBytePage& tables_;
    std::uint32_t defaultCell_;
    std::array<std::uint32_t, 256> singleCells_{};  // UTF-8 bytes, then the length, in memory order
    std::array<const std::uint32_t*, 256> rows_{};  // of each lead byte met so far
    std::unique_ptr<std::uint32_t[]> cells_;        // 256 for each lead byte, made when it is met
};

// Whether a supported page frames its bytes in pairs.
bool IsDoubleBytePage(CodePage codePage);

}  // namespace ondrel
