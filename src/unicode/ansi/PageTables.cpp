/*
 * Builds a page's decoding table from ICU's and then overwrites single cells with the Windows
 * overrides, so an override wins; each function's own cache keeps the result for later calls.
 */
#include "unicode/ansi/PageTables.h"

#include "unicode/ansi/PageCache.h"
#include "unicode/ansi/WindowsOverrides.h"

namespace ondrel::ansi {

const ByteTable& WindowsSingleByteTable(const PageSpec& page) {
    static PageCache<ByteTable> cache;
    return cache.Get(page, [](const PageSpec& p) {
        ByteTable table = SingleByteTableFromIcu(p);
        // Indexes above 0xFF would fall outside the 256 cells, so longer sequences are skipped.
        for (const DecodeOverride& o : WindowsDecodeOverrides(p.codePage))
            if (o.sequence < 0x100) table[o.sequence] = o.unit;
        return table;
    });
}

const DoubleByteTables& WindowsDoubleByteTables(const PageSpec& page) {
    static PageCache<DoubleByteTables> cache;
    return cache.Get(page, [](const PageSpec& p) {
        DoubleByteTables tables = DoubleByteTablesFromIcu(p);
        for (const DecodeOverride& o : WindowsDecodeOverrides(p.codePage)) {
            // 0x80 lands in `single`; 0x8140 indexes `pairs` whole, without splitting off its lead
            // byte.
            if (o.sequence < 0x100)
                tables.single[o.sequence] = o.unit;
            else
                tables.pairs[o.sequence] = o.unit;
        }
        return tables;
    });
}

}  // namespace ondrel::ansi
