#include "DoubleByteRarity.h"

namespace ondrel {
namespace {

bool In(unsigned char b, unsigned first, unsigned last) {
    return b >= first && b <= last;
}

// The 94x94 rows of an EUC-style standard: both bytes A1..FE.
bool EucCell(unsigned char lead, unsigned char trail) {
    return In(lead, 0xA1, 0xFE) && In(trail, 0xA1, 0xFE);
}

Rarity Japanese(unsigned char lead, unsigned char trail) {
    if (trail == 0) return Rarity::Rare;  // half-width kana, and the bytes Windows passes through
    if (lead == 0x81) return Rarity::Symbol;
    if (lead == 0x82) return trail >= 0x9F ? Rarity::Common : Rarity::Symbol;    // hiragana; full-width
    if (lead == 0x83) return trail <= 0x96 ? Rarity::Common : Rarity::Uncommon;  // katakana; Greek
    if (lead == 0x84) return Rarity::Uncommon;                                   // Cyrillic, box drawing
    if (In(lead, 0x88, 0x97) || (lead == 0x98 && trail <= 0x72)) return Rarity::Common;
    if (In(lead, 0x98, 0xEA)) return Rarity::Uncommon;  // the second level
    return Rarity::Rare;                                // NEC and IBM extensions
}

Rarity SimplifiedChinese(unsigned char lead, unsigned char trail) {
    if (trail == 0 || !EucCell(lead, trail)) return Rarity::Rare;  // GBK's extension
    if (lead <= 0xA9) return Rarity::Symbol;
    if (In(lead, 0xB0, 0xD7)) return Rarity::Common;
    if (In(lead, 0xD8, 0xF7)) return Rarity::Uncommon;
    return Rarity::Rare;
}

Rarity Korean(unsigned char lead, unsigned char trail) {
    if (trail == 0 || !EucCell(lead, trail)) return Rarity::Rare;  // the Unified Hangul extension
    if (lead <= 0xAC) return Rarity::Symbol;                       // signs, full-width, jamo
    if (In(lead, 0xB0, 0xC8)) return Rarity::Common;
    if (In(lead, 0xCA, 0xFD)) return Rarity::Uncommon;  // hanja
    return Rarity::Rare;
}

Rarity TraditionalChinese(unsigned char lead, unsigned char trail) {
    if (trail == 0) return Rarity::Rare;
    const unsigned cell = lead << 8 | trail;
    if (In(lead, 0xA1, 0xA3)) return Rarity::Symbol;
    if (cell >= 0xA440 && cell <= 0xC67E) return Rarity::Common;
    if (cell >= 0xC940 && cell <= 0xF9FE) return Rarity::Uncommon;
    return Rarity::Rare;
}

}  // namespace

Rarity RarityOf(CodePage codePage, unsigned char lead, unsigned char trail) {
    switch (codePage) {
        case 932:
            return Japanese(lead, trail);
        case 936:
            return SimplifiedChinese(lead, trail);
        case 949:
            return Korean(lead, trail);
        default:
            return TraditionalChinese(lead, trail);
    }
}

QuarterBits WorthOf(CodePage codePage, Rarity rarity) {
    // {common, symbol, uncommon, rare}: log2(share in text / share in bytes
    // at random), the text's shares about 0.9, 0.05, 0.03 and 0.002.
    struct Worths {
        QuarterBits common, symbol, uncommon, rare;
    };
    // 932: kana and the first level are 3134 of 11280 framed pairs.
    // 936: the first level 3755 of 23940; the second 3008.
    // 949: everyday syllables 2350 of 23940; hanja 4888.
    // 950: the frequent block 5401 of 13973; the rest 7652.
    static constexpr Worths Japanese{7, 0, -14, -32}, Simplified{10, 0, -6, -32}, Korean{13, 0, -11, -32},
        Traditional{5, 0, -16, -32};
    const Worths& w = codePage == 932   ? Japanese
                      : codePage == 936 ? Simplified
                      : codePage == 949 ? Korean
                                        : Traditional;
    switch (rarity) {
        case Rarity::Common:
            return w.common;
        case Rarity::Symbol:
            return w.symbol;
        case Rarity::Uncommon:
            return w.uncommon;
        case Rarity::Rare:
            break;
    }
    return w.rare;
}

}  // namespace ondrel
