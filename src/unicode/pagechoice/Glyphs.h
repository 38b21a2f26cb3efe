#pragma once

#include <cstdint>

namespace ondrel {

// What a character of a reading is, whatever the language.
enum class GlyphRole : std::uint8_t {
    Plain,      // ASCII other than letters, white space, shared punctuation: weighs nothing
    Letter,     // of either case or of a script without case
    Mark,       // a combining mark or vowel point: rides on the letter before it
    Sign,       // any other sign beyond ASCII ("¤", "±")
    Undefined,  // a byte or sequence the page leaves out
};

struct GlyphShape {
    std::uint16_t script = 0;       // its Script as a bit
    std::uint16_t clashesWith = 0;  // the scripts it may not stand beside in a word
    GlyphRole role = GlyphRole::Plain;
    bool upper = false;
    bool lower = false;
    bool beyondAscii = false;

    bool InWord() const { return role == GlyphRole::Letter || role == GlyphRole::Mark; }
    bool Clashing(const GlyphShape& neighbour) const { return (clashesWith & neighbour.script) != 0; }
};

// Windows decodes the bytes a page leaves out to C1 controls or private use.
bool IsUndefined(char16_t c);

// Punctuation that Latin, Cyrillic and Greek text alike may hold, and that
// most single-byte pages place on the same bytes: plausible in any language.
bool IsSharedPunctuation(char16_t c);

GlyphShape ShapeOf(char16_t c);

}  // namespace ondrel
