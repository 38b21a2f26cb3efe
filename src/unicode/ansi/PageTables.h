#pragma once

#include "unicode/ansi/IcuTables.h"

namespace ondrel::ansi {

// The decoding tables of Windows: ICU's, with Windows' own cells laid over.
// Built on first use, kept for the life of the program.
const ByteTable& WindowsSingleByteTable(const PageSpec& page);
const DoubleByteTables& WindowsDoubleByteTables(const PageSpec& page);

}  // namespace ondrel::ansi
