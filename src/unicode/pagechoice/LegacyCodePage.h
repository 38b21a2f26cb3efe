#pragma once

#include <string>
#include <string_view>

#include "CodePage.h"
#include "Evidence.h"

namespace ondrel {

// The code page for a file without byte-order mark that is not UTF-8, and
// why. The rule, step by step, with where each constant comes from, is
// docs/page-choice.md.
//
// The user's page (SystemAnsi) is the prior: another page takes its place
// only when its own reading is text of one of its languages on evidence
// that adds up with the amount of text, beyond a bar that is high in a
// session of a language other than English and low in an English, C or
// POSIX one. The language code's page (or both pages of a language written
// in two scripts) is a hint worth a smaller lead.
struct LegacyChoice {
    enum class Why {
        OnlyAscii,    // nothing beyond ASCII to go on: the user's page
        UsersPage,    // the user's page, that no other reads better enough
        CodesPage,    // the page of the language code
        ReadsAsText,  // another page, whose reading is text and the user's not
    };
    CodePage codePage;  // SystemAnsi or another supported page
    CodePage resolved;  // the page itself
    Why why;
    // The language the chosen page reads best as ("ru", "zh-Hans"), and the
    // evidence of both readings.
    std::string language;
    QuarterBits evidence = 0;
    QuarterBits usersEvidence = 0;
};

// How a page alone reads the content: the language it reads best as, and
// the evidence of that, as the choice weighs it.
struct PageEvidence {
    std::string language;
    QuarterBits evidence = 0;
};
PageEvidence EvidenceOfPage(std::string_view content, CodePage codePage);

// Glance: the pages not hinted at are first read in the start of the
// sample, and one that reads far worse there than the user's page is not
// read in full; a speed-up that chooses as the full search does on the
// evaluation sets (`ondrel_evaluate_detection --glance`).
enum class Search { Glance, Full };
LegacyChoice ExplainLegacyCodePage(std::string_view content, std::u16string_view langCode,
                                   Search search = Search::Glance);

inline CodePage ChooseLegacyCodePage(std::string_view content, std::u16string_view langCode) {
    return ExplainLegacyCodePage(content, langCode).codePage;
}

// One line for a person: "Read as Windows-1251 (Russian); the session's
// page 1252 reads as no language".
std::string DescribeLegacyChoice(const LegacyChoice& choice);

}  // namespace ondrel
