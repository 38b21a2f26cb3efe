/*
 * Keeps one constant table of legacy code pages and answers lookups in it. Both functions hand out
 * views of that static table, so the results stay valid and callers free nothing.
 */
#include "AnsiPages.h"

#include <iterator>

namespace ondrel::ansi {
namespace {

// A range whose first is 0 counts as unused, so IsDoubleByte is false and IsLeadByte rejects every
// byte.
constexpr std::array<ByteRange, 2> NoLeadBytes{};

// ICU's "windows-N" aliases name the tables closest to Windows'; the rest
// is mended by WindowsOverrides.
constexpr PageSpec Pages[] = {
    {874, "windows-874", u'?', NoLeadBytes},
    {1250, "windows-1250", u'?', NoLeadBytes},
    {1251, "windows-1251", u'?', NoLeadBytes},
    {1252, "windows-1252", u'?', NoLeadBytes},
    {1253, "windows-1253", u'?', NoLeadBytes},
    {1254, "windows-1254", u'?', NoLeadBytes},
    {1255, "windows-1255", u'?', NoLeadBytes},
    {1256, "windows-1256", u'?', NoLeadBytes},
    {1257, "windows-1257", u'?', NoLeadBytes},
    {1258, "windows-1258", u'?', NoLeadBytes},
    {932, "windows-932", u'\u30FB', {{{0x81, 0x9F}, {0xE0, 0xFC}}}},
    {936, "windows-936", u'?', {{{0x81, 0xFE}, {0, 0}}}},
    {949, "windows-949", u'?', {{{0x81, 0xFE}, {0, 0}}}},
    {950, "windows-950", u'?', {{{0x81, 0xFE}, {0, 0}}}},
};

static_assert(std::size(Pages) == PageCount);

}  // namespace

std::span<const PageSpec> AllPages() {
    return Pages;
}

// The match is exact: SystemAnsi (0) or Utf8 has no row and gives null.
const PageSpec* FindPage(CodePage codePage) {
    for (const PageSpec& page : Pages)
        if (page.codePage == codePage) return &page;
    return nullptr;
}

}  // namespace ondrel::ansi
