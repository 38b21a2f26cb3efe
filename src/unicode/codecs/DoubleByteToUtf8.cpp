#include "DoubleByteToUtf8.h"

#include <bit>

#include "Simd.h"
#if ONDREL_SSE2
#include <emmintrin.h>
#endif

#include "AnsiPages.h"
#include "PageTables.h"
#include "Utf8Cell.h"

namespace ondrel {

bool IsDoubleBytePage(CodePage codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    return page && page->IsDoubleByte();
}

DoubleByteToUtf8::DoubleByteToUtf8(CodePage codePage) : DoubleByteToUtf8(*ansi::FindPage(codePage)) {}

DoubleByteToUtf8::DoubleByteToUtf8(const ansi::PageSpec& page)
    : tables_(ansi::WindowsDoubleByteTables(page)), defaultCell_(Utf8Cell(page.defaultChar)) {
    for (unsigned b = 0; b < 256; ++b) singleCells_[b] = Utf8Cell((*tables_.single)[b]);
}

DoubleByteToUtf8::~DoubleByteToUtf8() = default;

const std::uint32_t* DoubleByteToUtf8::MakeRow(unsigned char lead) {
    // Not cleared: only the rows that are made are touched.
    if (!cells_) cells_.reset(new std::uint32_t[256 * 256]);
    std::uint32_t* row = &cells_[std::size_t{lead} * 256];
    for (unsigned trail = 0; trail < 256; ++trail) row[trail] = Utf8Cell(tables_.Pair(lead, trail));
    rows_[lead] = row;
    return row;
}

char* DoubleByteToUtf8::Transcode(const unsigned char* in, std::size_t count, char* out,
                                  [[maybe_unused]] CodecLoop loop) {
    // Held here: every store through `out` could otherwise have changed them.
    const bool* const isLead = tables_.isLead.data();
    const std::uint32_t** const rows = rows_.data();
    std::size_t i = 0;
    while (i < count) {
        const unsigned char b = in[i];
        if (isLead[b] && i + 1 < count && in[i + 1] != 0) [[likely]] {
            const std::uint32_t* row = rows[b];
            if (!row) [[unlikely]]
                row = MakeRow(b);
            out = PutCell(row[in[i + 1]], out);
            i += 2;
        } else if (!isLead[b]) {
            out = PutCell(singleCells_[b], out);
            ++i;
#if ONDREL_SSE2
            // The ASCII that follows (timestamps, numbers, markup), sixteen
            // bytes at a time, stored as they are: the output has room for
            // the overshoot.
            if (loop == CodecLoop::Sse2 && b < 0x80 && tables_.asciiAsIs) {
                while (i + 16 <= count) {
                    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
                    const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
                    // high: bit k set when byte k is 0x80 or above
                    const std::size_t ascii =
                        high == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(high));
                    out += ascii;
                    i += ascii;
                    if (ascii < 16) break;
                }
            }
#endif
        } else {
            // A lead byte alone at the end, or before a NUL, which then
            // stands for itself.
            out = PutCell(defaultCell_, out);
            ++i;
        }
    }
    return out;
}

}  // namespace ondrel
