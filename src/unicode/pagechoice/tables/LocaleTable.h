#pragma once

#include "CodePage.h"

namespace ondrel {

// A locale of Windows' list, by its name there ("de-DE", "sr-Cyrl-RS"), and
// its default ANSI code page; 0 for a locale that Windows runs as Unicode
// only. Names are held in the rows themselves rather than pointed at: a
// table of pointers would cost the dynamic loader a relocation per row at
// start-up.
struct LocaleRow {
    char name[16];
    CodePage codePage;
};

// Sorted by name, bytewise.
inline constexpr LocaleRow LocaleTable[] = {
#include "LocaleCodePageTable.inc"
};

}  // namespace ondrel
