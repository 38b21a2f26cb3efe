#pragma once

#include <cstdint>

namespace ondrel {

// Evidence that a reading of legacy bytes is text, in quarter bits: log2 of
// how much likelier the reading makes what was read than noise does, times
// four. Integers, so that every machine adds them up alike.
using QuarterBits = std::int32_t;
inline constexpr QuarterBits Bit = 4;

// What the signs of mojibake cost a reading, whatever its language. Each is
// about log2 of how much more often a misread page shows it than real text
// does; the tests' rows hold each one (PageReadingTest).
namespace cost {
// A byte the page leaves out, or a double-byte sequence it does not define:
// real text has none.
inline constexpr QuarterBits Undefined = 12 * Bit;
// A sign beyond ASCII that the pages do not share ("¤", "¦", "±"): rare in
// text, common where letters of another page are read as signs.
inline constexpr QuarterBits Sign = 3 * Bit;
// Such a sign between two letters ("Ä¹¹"): text almost never glues one there.
inline constexpr QuarterBits GluedSign = 8 * Bit;
// A combining mark or vowel point with no letter before it.
inline constexpr QuarterBits StrayMark = 6 * Bit;
// A letter beside a letter of a script that no writing puts in one word.
inline constexpr QuarterBits Clash = 4 * Bit;
// A capital after a small letter inside a word of four letters or more.
inline constexpr QuarterBits BadCase = 6 * Bit;
// A character of a double-byte page whose cell follows the one before it
// ("every pair of a row"): dumps and tables run so, text hardly ever.
inline constexpr QuarterBits InOrder = 4 * Bit;
// An ideograph, kana or syllable standing alone between spaces or ASCII:
// each is a word of its own only in letter lists (and now and then in
// Korean), where text runs them together. More than any character is worth.
inline constexpr QuarterBits Lone = 4 * Bit;
// A word of one letter right after another such word ("à á â", "‡A‡B"):
// letter lists and byte tables run so, text hardly ever. More than the
// pairs of a one-letter word are worth.
inline constexpr QuarterBits Listed = 8 * Bit;
// A letter of the language's own script that its words do not write, in a
// pair: a name or a loan, or a letter of a kindred language (Urdu's in an
// Arabic or Persian reading). Far less than the floor that a pair of
// another script's letters costs.
inline constexpr QuarterBits KinLetter = 1 * Bit;
}  // namespace cost

}  // namespace ondrel
