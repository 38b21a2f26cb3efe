/*
 * Builds decode tables by asking ICU about one byte sequence at a time. A sequence counts only if
 * it gives exactly one code unit that is no surrogate; every other cell holds the page's default
 * character. Which bytes are lead bytes is decided by the page, not by ICU.
 */
#include "IcuTables.h"

#include <unicode/ucnv.h>

#include <optional>

namespace ondrel::ansi {
namespace {

// One ICU converter that maps one byte sequence at a time and reports,
// rather than substitutes, what it cannot map.
class SequenceDecoder {
public:
    explicit SequenceDecoder(const char* icuName) {
        UErrorCode status = U_ZERO_ERROR;
        converter_ = ucnv_open(icuName, &status);
        if (U_FAILURE(status)) {
            converter_ = nullptr;
            return;
        }
        // ICU's default callback would write U+FFFD for bad bytes, which would then look like a
        // real mapping.
        ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    ~SequenceDecoder() {
        if (converter_) ucnv_close(converter_);
    }
    SequenceDecoder(const SequenceDecoder&) = delete;
    SequenceDecoder& operator=(const SequenceDecoder&) = delete;

    // The single BMP code unit that exactly these bytes decode to, if any.
    std::optional<char16_t> Decode(const unsigned char* bytes, int count) {
        if (!converter_) return std::nullopt;
        // The converter serves many calls, so state left by a failed sequence must not reach the
        // next one.
        ucnv_resetToUnicode(converter_);
        UChar units[4];
        UChar* target = units;
        const char* source = reinterpret_cast<const char*>(bytes);
        UErrorCode status = U_ZERO_ERROR;
        // Flushing makes a truncated sequence an error instead of bytes held back for more input.
        // The spare room lets a pair that decodes as two characters show up as two units and be
        // refused.
        ucnv_toUnicode(converter_, &target, units + 4, &source, source + count, nullptr, true, &status);
        if (U_FAILURE(status) || target - units != 1 || U16_IS_SURROGATE(units[0])) return std::nullopt;
        return static_cast<char16_t>(units[0]);
    }

private:
    UConverter* converter_ = nullptr;
};

}  // namespace

ByteTable SingleByteTableFromIcu(const PageSpec& page) {
    SequenceDecoder decoder(page.icuName);
    ByteTable table{};
    for (std::size_t b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        table[b] = decoder.Decode(&byte, 1).value_or(page.defaultChar);
    }
    return table;
}

DoubleByteTables DoubleByteTablesFromIcu(const PageSpec& page) {
    SequenceDecoder decoder(page.icuName);
    DoubleByteTables tables;
    tables.pairs.assign(65536, page.defaultChar);
    for (std::size_t b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        tables.isLead[b] = page.IsLeadByte(byte);
        // A lead byte alone is no character, so ICU is not asked about it.
        tables.single[b] =
            tables.isLead[b] ? page.defaultChar : decoder.Decode(&byte, 1).value_or(page.defaultChar);
        if (!tables.isLead[b]) continue;
        for (std::size_t trail = 0; trail < 256; ++trail) {
            const unsigned char pair[2] = {byte, static_cast<unsigned char>(trail)};
            // Lead 0x81 with trail 0x40 fills cell 0x8140; a refused pair keeps the default
            // assigned above.
            if (auto unit = decoder.Decode(pair, 2)) tables.pairs[(b << 8) | trail] = *unit;
        }
    }
    return tables;
}

}  // namespace ondrel::ansi
