/*
 * Finds a page's generated tables by its position in AllPages(); only the double-byte pages need a
 * step at run time, which wires pointers into those tables without copying them.
 */
#include "PageTables.h"

#include <mutex>

namespace ondrel::ansi {
namespace {

// Written by ondrel_make_codepage_tables: SingleTables, PairRows, PairRowOf,
// EncodeBlocks and EncodeBlockOf, one entry per page in the order of AllPages().
#include "CodePageTableData.inc"

// Pointer subtraction: `page` must be an element of AllPages() itself, since a copy would give a
// meaningless index.
std::size_t IndexOf(const PageSpec& page) {
    return static_cast<std::size_t>(&page - AllPages().data());
}

}  // namespace

const ByteTable& WindowsSingleByteTable(const PageSpec& page) {
    return SingleTables[IndexOf(page)];
}

const DoubleBytePage& WindowsDoubleByteTables(const PageSpec& page) {
    static std::array<DoubleBytePage, PageCount> pages;
    static std::once_flag once;
    std::call_once(once, [] {
        for (const PageSpec& each : AllPages()) {
            const std::size_t index = IndexOf(each);
            DoubleBytePage& p = pages[index];
            p.single = &SingleTables[index];
            for (unsigned b = 0; b < 256; ++b) {
                // Negative means `b` is no lead byte; its row stays null, so Pair() must not be
                // called with it.
                const int row = PairRowOf[index][b];
                p.isLead[b] = row >= 0;
                p.rows[b] = row >= 0 ? PairRows[row] : nullptr;
            }
            p.asciiAsIs = true;
            // One exception is enough to turn off the sixteen-byte copy in
            // DoubleByteToUtf8::Transcode.
            for (unsigned b = 0; b < 0x80; ++b)
                if (p.isLead[b] || (*p.single)[b] != b) p.asciiAsIs = false;
        }
    });
    return pages[IndexOf(page)];
}

// The blocks are one pool for all pages: U+20AC reads entry 0xAC of the block this page names for
// 0x20.
EncodeLookup EncodeTable(const PageSpec& page) {
    return {EncodeBlocks, EncodeBlockOf[IndexOf(page)]};
}

}  // namespace ondrel::ansi
