#pragma once

#include <string>
#include <vector>

#include "CodePage.h"

namespace ondrel::test {

// A language of the set of real texts under tests/data/texts: messages that
// its translators wrote for Debian's programs, each a line of UTF-8.
struct SetLanguage {
    std::string tag;     // "ru", "sr-Latn"
    std::string code;    // the language code a user would choose, "ru_RU"
    std::string locale;  // a session locale of the language, "ru_RU.UTF-8"
    CodePage codePage;
    std::vector<std::string> messages;  // the first ShortCues are single short cues
};

inline constexpr std::size_t ShortCues = 8;
inline constexpr std::size_t CuesPerSubtitle = 40;

// Every language of the set, in the order of their tags.
const std::vector<SetLanguage>& TextSet();

// A file of the set as a user would have it: a short cue is one cue of one
// message; subtitle `n` is CuesPerSubtitle cues of the messages after the
// short ones. The cases of a language are its short cues, then its subtitles.
struct SetCase {
    const SetLanguage* language;
    std::string name;  // "ru.cue3", "ru.subtitle1"
    std::u16string text;
};
std::vector<SetCase> CasesOf(const SetLanguage& language);

// The language whose code case `index` of `language` is tried with when
// another language's code is in use: each case a different one, all of them
// in turn.
const SetLanguage& OtherLanguage(const SetLanguage& language, std::size_t index);

// A situation the set's cases are read in: the file's own session or an
// English one, and "(None)", the file's own language code or another's.
struct SetSituation {
    const char* name;
    bool englishSession;
    enum Code { None, Own, Other } code;
};

// The language code case `index` of `language` is read with in it.
std::string CodeIn(const SetSituation& situation, const SetLanguage& language, std::size_t index);

}  // namespace ondrel::test
