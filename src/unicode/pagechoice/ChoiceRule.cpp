/*
 * Settles the choice in one pass: a reading must clear a bar on its own text worth, then its
 * margin from LeadOver, plus any hint bonus, must beat the best total so far.
 */
#include "ChoiceRule.h"

namespace ondrel {

QuarterBits LeadOver(const Reading& reading, const Reading& user) {
    const bool byWords = reading.hint != Reading::Hint::CodeOfUnknownLanguage;
    if (byWords && reading.latin && user.latin) return reading.asText - user.asText;
    return reading.evidence - user.evidence;
}

std::size_t ChooseReading(const Reading& user, std::span<const Reading> others, bool englishSession) {
    const QuarterBits lead = englishSession ? rule::EnglishSessionLead : rule::OwnSessionLead;
    const QuarterBits byItself =
        englishSession ? rule::EnglishSessionTextByItself : rule::OwnSessionTextByItself;
    std::size_t chosen = 0;
    QuarterBits best = lead;
    for (std::size_t i = 0; i < others.size(); ++i) {
        const Reading& reading = others[i];
        const QuarterBits bar = reading.hint == Reading::Hint::None   ? byItself
                                : reading.hint == Reading::Hint::Code ? rule::CodedTextByItself
                                                                      : rule::UnknownCodedTextByItself;
        if (reading.asText < bar) continue;
        // With the starting best at 40 bits, a hinted page needs a margin above 30; in an English
        // session, starting at 4, anything above -6 will do.
        const QuarterBits total =
            LeadOver(reading, user) + (reading.hint != Reading::Hint::None ? rule::CodeLead : 0);
        // A tie keeps the earlier choice, so the order of `others` matters.
        if (total <= best) continue;
        chosen = i + 1;
        best = total;
    }
    return chosen;
}

}  // namespace ondrel
