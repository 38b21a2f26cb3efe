#pragma once

#include <cstddef>
#include <span>

#include "CodePage.h"
#include "Evidence.h"

namespace ondrel {

// The last step of the page choice, on the evidence of each reading
// (docs/page-choice.md tells the whole rule). Its constants, in quarter
// bits; ChoiceRuleTest's rows fail when one of them changes.
namespace rule {
// The user's page leads every other by this much: a session in a language
// other than English says the file is most likely in its page ...
inline constexpr QuarterBits OwnSessionLead = 40 * Bit;
// ... an English, C or POSIX one says little.
inline constexpr QuarterBits EnglishSessionLead = 4 * Bit;
// The language code's page leads the pages not hinted at by this much.
inline constexpr QuarterBits CodeLead = 10 * Bit;
// A page that is not the user's must read as text by itself, its ASCII
// words with it, worth at least this much: a handful of letters, a letter
// list or noise never is. Higher where the session speaks for its page.
inline constexpr QuarterBits OwnSessionTextByItself = 16 * Bit;
inline constexpr QuarterBits EnglishSessionTextByItself = 8 * Bit;
// The code's page, which the user named, needs less.
inline constexpr QuarterBits CodedTextByItself = 4 * Bit;
// The page of a language that the code names but that no word list knows
// (Urdu, Azerbaijani) is read in its page's other languages only: it is
// taken unless it reads as noise.
inline constexpr QuarterBits UnknownCodedTextByItself = -16 * Bit;
}  // namespace rule

// A page's reading at its best: the evidence of its letters beyond ASCII,
// that tell the pages apart, in the language that reads them best; and the
// evidence of it as text at all, its ASCII words too, in the language that
// reads the whole best (a language of another script makes nothing of
// ASCII words).
struct Reading {
    CodePage codePage;
    QuarterBits evidence;
    QuarterBits asText;
    bool latin;  // the language that reads the whole best writes in Latin letters
    enum class Hint { None, Code, CodeOfUnknownLanguage } hint = Hint::None;
};

// How much better a reading is than the user's page's. Between two readings
// in Latin letters their ASCII words count too: they tell Dutch from
// Hungarian where the letters beyond ASCII read alike. Across scripts, and
// for a language no word list knows, only the letters beyond ASCII do:
// English words around a few Russian ones are no evidence against 1251.
QuarterBits LeadOver(const Reading& reading, const Reading& user);

// Which reading is the file's: the user's (0), or 1 + the index of one of
// the others, the first best of those that read as text by themselves and
// lead the user's page by more than its lead.
std::size_t ChooseReading(const Reading& user, std::span<const Reading> others, bool englishSession);

}  // namespace ondrel
