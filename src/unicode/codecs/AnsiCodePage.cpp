#include "AnsiCodePage.h"

#include "AnsiPages.h"
#include "PageTables.h"

namespace ondrel {
namespace {

const ansi::PageSpec& PageOrFallback(CodePage codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    return page ? *page : *ansi::FindPage(FallbackAnsi);
}

// Windows' framing: a lead byte always takes the next byte with it, and the
// pair gives one character, the default one when the table has none. Only
// a lead byte at the very end, or before a NUL, stands alone as the default
// character; the NUL then decodes by itself.
std::size_t DecodeDoubleByte(const unsigned char* in, std::size_t count, char16_t* out,
                             const ansi::PageSpec& page) {
    const ansi::DoubleBytePage& tables = ansi::WindowsDoubleByteTables(page);
    char16_t* const start = out;
    for (std::size_t i = 0; i < count;) {
        const ansi::FramedCharacter c = ansi::FrameAt(tables, page, in, i, count);
        *out++ = c.unit;
        i += c.length;
    }
    return static_cast<std::size_t>(out - start);
}

}  // namespace

bool IsSupportedAnsiCodePage(CodePage codePage) {
    return ansi::FindPage(codePage) != nullptr;
}

const std::array<char16_t, 256>* SingleByteTable(CodePage codePage) {
    const ansi::PageSpec* page = ansi::FindPage(codePage);
    if (!page || page->IsDoubleByte()) return nullptr;
    return &ansi::WindowsSingleByteTable(*page);
}

std::size_t DecodeAnsiInto(const unsigned char* in, std::size_t count, char16_t* out, CodePage codePage) {
    const ansi::PageSpec& page = PageOrFallback(codePage);
    if (page.IsDoubleByte()) return DecodeDoubleByte(in, count, out, page);
    const ansi::ByteTable& table = ansi::WindowsSingleByteTable(page);
    for (std::size_t i = 0; i < count; ++i) out[i] = table[in[i]];
    return count;
}

std::size_t CharacterBoundaryBefore(const unsigned char* in, std::size_t end, CodePage codePage) {
    const ansi::PageSpec& page = PageOrFallback(codePage);
    if (!page.IsDoubleByte()) return end;
    const ansi::DoubleBytePage& tables = ansi::WindowsDoubleByteTables(page);
    // A byte that is no lead byte ends a character, whether it stands alone
    // or is a trail byte.
    for (std::size_t at = end; at >= 1 && end - at < 256; --at)
        if (!tables.isLead[in[at - 1]]) return at;
    // Lead bytes all the way back: framed from the start.
    std::size_t at = 0;
    while (at < end) {
        const std::size_t next = at + (tables.isLead[in[at]] && in[at + 1] != 0 ? 2 : 1);
        if (next > end) return at;
        at = next;
    }
    return end;
}

}  // namespace ondrel
