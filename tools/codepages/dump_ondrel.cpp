// Prints Ondrel's conversions in the line format of dump_windows.c, so that
// compare.py can set the two side by side.
//
// dump_ondrel decode     DecodeAnsi of the inputs dump_windows.exe decodes
// dump_ondrel encode     EncodeAnsi of every code unit and a surrogate pair
// dump_ondrel icu-cells  ICU's decoding cells alone, before Windows' rows:
//                        "<cp> <byte or lead+trail> <unit>"
// dump_ondrel icu-encode ICU's encoding table alone, before Windows' rows,
//                        in the line format of "encode"
#include <cstdio>
#include <cstring>
#include <string>

#include "AnsiCodePage.h"
#include "AnsiPages.h"
#include "BuildTables.h"
#include "IcuTables.h"
#include "WholeText.h"

using namespace ondrel;

namespace {

// One line per input: page, input bytes in hex, then the UTF-16 units separated by commas. If the
// text comes back empty, the line ends after the second space.
void PrintDecoding(CodePage cp, const std::string& bytes) {
    std::printf("%d ", cp);
    // The cast keeps a byte from 80 up at two digits: as a negative char, 81 would be widened to
    // FFFFFF81.
    for (const char c : bytes) std::printf("%02X", static_cast<unsigned char>(c));
    std::printf(" ");
    const std::u16string text = DecodeAnsi(bytes, cp);
    for (std::size_t i = 0; i < text.size(); ++i)
        std::printf("%s%04X", i ? "," : "", static_cast<unsigned>(text[i]));
    std::printf("\n");
}

// For each page the lead lines come first, then all single bytes, then the pairs, the order in
// which dump_windows.c writes them.
void Decode() {
    for (const ansi::PageSpec& page : ansi::AllPages()) {
        const CodePage cp = page.codePage;
        for (int b = 0; b < 256; ++b)
            if (page.IsLeadByte(static_cast<unsigned char>(b))) std::printf("%d lead %02X\n", cp, b);
        // Lead bytes are not skipped here, so this also shows what a lead at the end of the input
        // decodes to.
        for (int b = 0; b < 256; ++b) PrintDecoding(cp, std::string(1, static_cast<char>(b)));
        for (int lead = 0; lead < 256; ++lead) {
            if (!page.IsLeadByte(static_cast<unsigned char>(lead))) continue;
            // The braces build a string of exactly two chars, so a trail of 00 stays part of the
            // input instead of ending it.
            for (int trail = 0; trail < 256; ++trail)
                PrintDecoding(cp, {static_cast<char>(lead), static_cast<char>(trail)});
        }
    }
}

void PrintEncoding(CodePage cp, const std::u16string& units) {
    std::printf("%d ", cp);
    for (std::size_t i = 0; i < units.size(); ++i)
        std::printf("%s%04X", i ? "," : "", static_cast<unsigned>(units[i]));
    std::printf(" ");
    for (const char c : EncodeAnsi(units, cp)) std::printf("%02X", static_cast<unsigned char>(c));
    std::printf("\n");
}

// Each page gives 63,489 lines: 65,536 units less the 2,048 surrogates, plus the pair.
void Encode() {
    for (const ansi::PageSpec& page : ansi::AllPages()) {
        // The counter is wider than char16_t, which would wrap from FFFF to 0 and never end the
        // loop.
        for (unsigned u = 0; u < 0x10000; ++u)
            if (u < 0xD800 || u > 0xDFFF) PrintEncoding(page.codePage, std::u16string(1, char16_t(u)));
        // Stored as two units, so the line shows it as D83D,DE00.
        PrintEncoding(page.codePage, u"\U0001F600");
    }
}

// The table is indexed by a single unit, so there is no line for a surrogate pair, unlike in
// Encode.
void IcuEncode() {
    for (const ansi::PageSpec& page : ansi::AllPages()) {
        const std::vector<std::uint16_t> table = ansi::EncodeTableFromIcu(page);
        for (unsigned u = 0; u < 0x10000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF) continue;
            const unsigned s = table[u];
            // A value below 100 hex is one byte; a larger one holds the lead in its high half, so
            // 8140 prints as bytes 81 40.
            if (s < 0x100)
                std::printf("%d %04X %02X\n", page.codePage, u, s);
            else
                std::printf("%d %04X %04X\n", page.codePage, u, s);
        }
    }
}

void IcuCells() {
    for (const ansi::PageSpec& page : ansi::AllPages()) {
        const CodePage cp = page.codePage;
        if (!page.IsDoubleByte()) {
            const ansi::ByteTable table = ansi::SingleByteTableFromIcu(page);
            for (int b = 0; b < 256; ++b) std::printf("%d %02X %04X\n", cp, b, unsigned(table[b]));
            continue;
        }
        const ansi::DoubleByteTables tables = ansi::DoubleByteTablesFromIcu(page);
        for (int b = 0; b < 256; ++b) {
            // A lead byte gets no row of its own, only those of its pairs.
            if (!tables.isLead[b]) {
                std::printf("%d %02X %04X\n", cp, b, unsigned(tables.single[b]));
                continue;
            }
            // The index is lead * 256 + trail: 81 and 40 give 8140. Trail 00 is left out here,
            // though Decode includes it.
            for (int trail = 1; trail < 256; ++trail)
                std::printf("%d %02X%02X %04X\n", cp, b, trail, unsigned(tables.pairs[b << 8 | trail]));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A missing or surplus argument leaves the mode empty, which matches no branch and ends in the
    // usage message.
    const char* mode = argc == 2 ? argv[1] : "";
    if (std::strcmp(mode, "decode") == 0)
        Decode();
    else if (std::strcmp(mode, "encode") == 0)
        Encode();
    else if (std::strcmp(mode, "icu-cells") == 0)
        IcuCells();
    else if (std::strcmp(mode, "icu-encode") == 0)
        IcuEncode();
    else {
        std::fprintf(stderr, "usage: dump_ondrel decode|encode|icu-cells|icu-encode\n");
        return 2;
    }
    return 0;
}
