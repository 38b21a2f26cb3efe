/*
 * Lays Windows' decode rows over the tables made from ICU: a cell with a row takes its unit, and
 * the rest keep ICU's.
 */
#include "BuildTables.h"

#include "WindowsOverrides.h"

namespace ondrel::ansi {

ByteTable BuildWindowsSingleByteTable(const PageSpec& page) {
    ByteTable table = SingleByteTableFromIcu(page);
    for (const DecodeOverride& o : WindowsDecodeOverrides(page.codePage))
        if (o.sequence < 0x100) table[o.sequence] = o.unit;
    return table;
}

DoubleByteTables BuildWindowsDoubleByteTables(const PageSpec& page) {
    DoubleByteTables tables = DoubleByteTablesFromIcu(page);
    for (const DecodeOverride& o : WindowsDecodeOverrides(page.codePage)) {
        // A pair is lead << 8 | trail, so 0x8140 goes to pairs and 0x81 to single.
        if (o.sequence < 0x100)
            tables.single[o.sequence] = o.unit;
        else
            tables.pairs[o.sequence] = o.unit;
    }
    return tables;
}

}  // namespace ondrel::ansi
