/*
 * Prepares the input of tests on legacy code pages: it encodes text as an old file would hold it,
 * lays out sample lines as subtitles, and switches the locale variables for a limited time.
 * Normalized does the Unicode work for both Nfc and the Vietnamese form.
 */
#include "support/LegacyText.h"

#include <unicode/unorm2.h>

#include <cstdlib>

#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"

namespace ondrel::test {
namespace {

std::u16string Normalized(std::u16string_view text, const UNormalizer2* form) {
    // A result that does not fit counts as an ICU failure, and any failure returns an empty
    // string.
    std::u16string out(text.size() * 3 + 4, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = unorm2_normalize(form, text.data(), static_cast<int32_t>(text.size()), out.data(),
                                       static_cast<int32_t>(out.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
    return out;
}

bool IsToneMark(char16_t c) {
    return c == 0x0300 || c == 0x0301 || c == 0x0303 || c == 0x0309 || c == 0x0323;
}

// Windows-1258 has letters with circumflex, breve and horn, and the five
// tone marks as characters of their own: "ế" is ê followed by U+0301.
std::u16string Windows1258Form(std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string decomposed = Normalized(text, unorm2_getNFDInstance(&status));
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    std::u16string out;
    std::size_t i = 0;
    while (i < decomposed.size()) {
        std::u16string letter(1, decomposed[i++]);
        std::u16string tones;
        // Sorts the marks after a base letter: tones are set aside, the others are composed with
        // the letter. "ậ" decomposes to a, U+0323, U+0302, with the tone first, and comes out as
        // "â" followed by U+0323.
        while (i < decomposed.size() && decomposed[i] >= 0x0300 && decomposed[i] <= 0x036F) {
            (IsToneMark(decomposed[i]) ? tones : letter).push_back(decomposed[i]);
            ++i;
        }
        out += Normalized(letter, nfc) + tones;
    }
    return out;
}

}  // namespace

std::string LegacyBytes(std::u16string_view text, CodePage codePage) {
    if (codePage == 1258) return TextToBytes(Windows1258Form(text), codePage);
    return TextToBytes(text, codePage);
}

std::u16string Nfc(std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    return Normalized(text, unorm2_getNFCInstance(&status));
}

std::u16string SubtitleOf(const RealText& text, bool shortText) {
    const std::size_t lines = shortText ? 1 : text.lines.size();
    std::u16string subtitle;
    // An odd last line gets a cue of its own. Cue 1 runs from 13,000 to 14,500; seconds stay below
    // 60 up to cue 15, that is 30 lines.
    for (std::size_t i = 0, cue = 1; i < lines; i += 2, ++cue) {
        const std::string start = "00:00:" + std::to_string(10 + cue * 3) + ",000";
        const std::string end = "00:00:" + std::to_string(12 + cue * 3) + ",500";
        std::string block = std::to_string(cue) + "\r\n" + start + " --> " + end + "\r\n";
        block += text.lines[i];
        block += "\r\n";
        if (i + 1 < lines) {
            block += text.lines[i + 1];
            block += "\r\n";
        }
        subtitle += Utf8ToText(block + "\r\n");
    }
    return subtitle;
}

SessionLocale::SessionLocale(const std::string& locale)
    : saved_{{"LC_ALL", false, {}}, {"LC_CTYPE", false, {}}, {"LANG", false, {}}} {
    for (Saved& s : saved_) {
        if (const char* value = std::getenv(s.name)) {
            s.set = true;
            s.value = value;
        }
    }
    ::setenv("LC_ALL", locale.c_str(), 1);
}

SessionLocale::~SessionLocale() {
    // A variable that was unset is removed again, not left as an empty one.
    for (const Saved& s : saved_) {
        if (s.set)
            ::setenv(s.name, s.value.c_str(), 1);
        else
            ::unsetenv(s.name);
    }
}

}  // namespace ondrel::test
