/*
 * Replaces over-long text with the default code, sparing the six-unit "(None)".
 */
#include "LanguageCode.h"

namespace ondrel {

std::u16string ApplyLangCodeRule(std::u16string_view text) {
    if (text != NoLangCode && text.size() > LangCodeLength) return std::u16string(DefaultLangCode);
    return std::u16string(text);
}

}  // namespace ondrel
