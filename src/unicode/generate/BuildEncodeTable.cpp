#include <unicode/ucnv.h>

#include "BuildTables.h"
#include "WindowsOverrides.h"

// How close this is to WideCharToMultiByte(cp, 0, ...): the table starts
// from ICU's mapping with fallbacks on, is mended so that every character a
// page decodes to encodes back to bytes that decode to it again, and then
// takes Windows' rows where they still differ (mostly best fit, e.g. 1252
// U+0100 -> 'A'). For every code unit this matches Windows' output as wine
// gives it; like Windows, each half of a surrogate pair becomes its own '?'.

namespace ondrel::ansi {
namespace {

constexpr std::uint16_t Question = 0x3F;

// Decoding one encoded unit through Windows' tables: the code unit, or
// nothing when the sequence is not one whole character of the page.
class Decoder {
public:
    // A single-byte page is a double-byte one without lead bytes.
    explicit Decoder(const PageSpec& page) {
        if (page.IsDoubleByte())
            tables_ = BuildWindowsDoubleByteTables(page);
        else
            tables_.single = BuildWindowsSingleByteTable(page);
    }

    int Decode(std::uint16_t sequence) const {
        if (sequence < 0x100) return tables_.isLead[sequence] ? -1 : tables_.single[sequence];
        if (!tables_.isLead[sequence >> 8] || (sequence & 0xFF) == 0) return -1;
        return tables_.pairs[sequence];
    }

    // Each byte or pair that decodes to a character, in byte order.
    template <class Visit>
    void ForEachCell(Visit visit) const {
        for (std::uint16_t b = 0; b < 0x100; ++b)
            if (const int unit = Decode(b); unit >= 0) visit(b, static_cast<char16_t>(unit));
        if (tables_.pairs.empty()) return;
        for (std::uint32_t s = 0x100; s < 0x10000; ++s)
            if (const int unit = Decode(static_cast<std::uint16_t>(s)); unit >= 0)
                visit(static_cast<std::uint16_t>(s), static_cast<char16_t>(unit));
    }

private:
    DoubleByteTables tables_;
};

// ICU's choice for every code unit but the surrogates, in one conversion:
// the offsets say which unit each byte came from, and what ICU cannot map
// is skipped, leaving the unit's entry as '?'.
void FillFromIcu(const PageSpec& page, std::vector<std::uint16_t>& table) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(page.icuName, &status);
    if (U_FAILURE(status)) return;
    ucnv_setFallback(converter, true);
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);

    std::vector<UChar> units;
    units.reserve(0x10000 - 0x800);
    for (std::uint32_t u = 0; u < 0x10000; ++u)
        if (!U16_IS_SURROGATE(u)) units.push_back(static_cast<UChar>(u));
    std::vector<char> bytes(units.size() * 4);
    std::vector<int32_t> offsets(bytes.size());
    char* target = bytes.data();
    const UChar* source = units.data();
    ucnv_fromUnicode(converter, &target, bytes.data() + bytes.size(), &source, units.data() + units.size(),
                     offsets.data(), true, &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) return;

    const std::size_t produced = static_cast<std::size_t>(target - bytes.data());
    for (std::size_t i = 0; i < produced;) {
        std::size_t end = i + 1;
        while (end < produced && offsets[end] == offsets[i]) ++end;
        if (end - i <= 2) {
            std::uint16_t sequence = static_cast<unsigned char>(bytes[i]);
            if (end - i == 2)
                sequence =
                    static_cast<std::uint16_t>(sequence << 8 | static_cast<unsigned char>(bytes[i + 1]));
            table[units[static_cast<std::size_t>(offsets[i])]] = sequence;
        }
        i = end;
    }
}

}  // namespace

std::vector<std::uint16_t> EncodeTableFromIcu(const PageSpec& page) {
    std::vector<std::uint16_t> table(0x10000, Question);
    FillFromIcu(page, table);
    const Decoder decoder(page);

    // ICU's choice stands where it is a whole character of the page that is
    // not the default character given for an undefined cell.
    for (std::uint32_t u = 0; u < 0x10000; ++u) {
        const int decoded = decoder.Decode(table[u]);
        if (decoded < 0 || (decoded == page.defaultChar && u != page.defaultChar)) table[u] = Question;
    }
    // Every character the page decodes to goes back to bytes that give it.
    decoder.ForEachCell([&](std::uint16_t sequence, char16_t unit) {
        if (decoder.Decode(table[unit]) != unit) table[unit] = sequence;
    });
    return table;
}

std::vector<std::uint16_t> BuildWindowsEncodeTable(const PageSpec& page) {
    std::vector<std::uint16_t> table = EncodeTableFromIcu(page);
    for (const EncodeOverride& o : WindowsEncodeOverrides(page.codePage)) table[o.unit] = o.sequence;
    return table;
}

}  // namespace ondrel::ansi
