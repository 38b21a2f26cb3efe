#pragma once

#include "CodePage.h"
#include "Evidence.h"

namespace ondrel {

// How common a character of a double-byte page is in text, by where its
// standard places it: each of these pages orders its ideographs or
// syllables by use (GB2312's first level holds the 3755 most used hanzi,
// Big5's first block the frequent ones, KS X 1001 the 2350 syllables of
// everyday Korean, JIS X 0208's first level the everyday kanji), and the
// extensions Windows added around them hold the rare ones.
enum class Rarity : std::uint8_t {
    Common,    // kana, the first level, everyday syllables
    Symbol,    // the standards' rows of punctuation and full-width forms
    Uncommon,  // the second level, Korean hanja, Greek and Cyrillic rows
    Rare,      // Windows' extensions, half-width kana
};

// Of the character that `lead` and `trail` frame in the page (a single byte
// beyond ASCII: lead only, trail 0). For 932, 936, 949 and 950.
Rarity RarityOf(CodePage codePage, unsigned char lead, unsigned char trail);

// What each is worth, in quarter bits: about log2 of how much more often
// text of the page's language holds a character of that kind than bytes at
// random do. Counted from the standards' sizes: for 949, 2350 everyday
// syllables are a tenth of the pairs random bytes frame, and nine in ten
// characters of Korean text.
QuarterBits WorthOf(CodePage codePage, Rarity rarity);

}  // namespace ondrel
