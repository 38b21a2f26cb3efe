/*
 * Sorts a character into the one role a reading weighs it by, from its letter kind and script. The
 * two predicates only divide what is neither letter nor mark, and whatever no test claims stays
 * Plain.
 */
#include "Glyphs.h"

#include "LetterPairs.h"
#include "Scripts.h"

namespace ondrel {

bool IsUndefined(char16_t c) {
    // U+FFFD is the replacement character decoders put where a sequence maps to nothing.
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c == 0xFFFD;
}

bool IsSharedPunctuation(char16_t c) {
    return c == 0xA0 || c == 0xAB || c == 0xBB || (c >= 0x2010 && c <= 0x2027) || c == 0x2030 ||
           c == 0x2039 || c == 0x203A || c == 0x20AC || c == 0x2122 || c == 0x266A || c == 0x266B;
}

GlyphShape ShapeOf(char16_t c) {
    const CharInfo info = InfoOf(c);
    const Script script = ScriptOf(c);
    GlyphShape shape;
    shape.script = ScriptBit(script);
    shape.clashesWith = ClashesWith(script);
    shape.upper = info.kind == LetterKind::Upper;
    shape.lower = info.kind == LetterKind::Lower;
    shape.beyondAscii = c >= 0x80;
    const bool letter = shape.upper || shape.lower || info.kind == LetterKind::Uncased;
    // The first match wins: a private-use character of kind Symbol is Undefined before the Sign
    // test could take it.
    if (letter)
        shape.role = GlyphRole::Letter;
    else if (info.kind == LetterKind::Mark)
        shape.role = GlyphRole::Mark;
    else if (IsUndefined(c))
        shape.role = GlyphRole::Undefined;
    else if (c >= 0x80 && !IsSharedPunctuation(c) &&
             (info.kind == LetterKind::Symbol || info.kind == LetterKind::Digit))
        shape.role = GlyphRole::Sign;
    return shape;
}

}  // namespace ondrel
