/*
 * Builds byte strings that carry little or no evidence of a language, for one code page at a time.
 * DumpsAndLists walks the page in order: single-byte pages give byte dumps and letter lists taken
 * from their table, double-byte pages give the pairs that Defined accepts. RandomInputs draws
 * bytes from a seeded generator instead. Each case has a name telling the page and the kind of
 * content, so a failing test can be traced to its input.
 */
#include "support/WeakEvidence.h"

#include <unicode/uchar.h>

#include <cstdio>
#include <iterator>
#include <random>

#include "AnsiCodePage.h"
#include "Utf8.h"
#include "WholeText.h"
#include "modUnicode.h"

namespace ondrel::test {
namespace {

// A page without a single-byte table counts as double-byte.
bool IsDoubleByte(CodePage codePage) {
    return SingleByteTable(codePage) == nullptr;
}

// Whether the page gives a character of its own for the bytes.
bool Defined(CodePage codePage, const std::string& bytes) {
    // The bytes must decode to exactly one UTF-16 unit: in 932, B1 41 is a half-width katakana and
    // an 'A', so it is no pair. C1 controls, private use characters and U+FFFD do not count
    // either, and encoding must give the same bytes back, which drops a second code for a
    // character that is encoded otherwise.
    const std::u16string text = BytesToText(bytes, codePage);
    if (text.size() != 1) return false;
    const char16_t c = text[0];
    if ((c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c == 0xFFFD) return false;
    return TextToBytes(text, codePage) == bytes;
}

// The width counts bytes, not characters; the last row may be shorter.
std::string Rows(const std::string& bytes, std::size_t width) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += width) out += bytes.substr(i, width) + "\r\n";
    return out;
}

}  // namespace

const std::vector<PageSession>& PageSessions() {
    static const std::vector<PageSession> sessions = {
        {1252, "de_DE.UTF-8"}, {1250, "pl_PL.UTF-8"}, {1251, "ru_RU.UTF-8"}, {1253, "el_GR.UTF-8"},
        {1254, "tr_TR.UTF-8"}, {1255, "he_IL.UTF-8"}, {1256, "ar_EG.UTF-8"}, {1257, "lt_LT.UTF-8"},
        {1258, "vi_VN.UTF-8"}, {874, "th_TH.UTF-8"},  {932, "ja_JP.UTF-8"},  {936, "zh_CN.UTF-8"},
        {949, "ko_KR.UTF-8"},  {950, "zh_TW.UTF-8"},
    };
    return sessions;
}

std::vector<WeakCase> DumpsAndLists(CodePage codePage) {
    std::vector<WeakCase> cases;
    const std::string name = std::to_string(codePage);
    if (!IsDoubleByte(codePage)) {
        std::string high, all;
        // Starts at the space and skips DEL, so no ASCII control gets in: 128 high bytes, and 223
        // in all, which make 13 full rows of 16 and one of 15.
        for (unsigned b = 0x20; b < 0x100; ++b) {
            if (b == 0x7F) continue;
            all.push_back(static_cast<char>(b));
            if (b >= 0x80) high.push_back(static_cast<char>(b));
        }
        cases.push_back({name + " every byte from 80", high});
        cases.push_back({name + " every byte from 20", all});
        cases.push_back({name + " every byte in rows of 16", Rows(all, 16)});
        cases.push_back({name + " every byte spaced", [&] {
                             std::string s;
                             for (const char c : high) s += std::string(1, c) + " ";
                             return s;
                         }()});
        // Letter samplers: "Àà Áá Ââ", the small letters alone, all the
        // letters run together.
        const auto* table = SingleByteTable(codePage);
        std::string pairs, smalls, letters;
        for (unsigned b = 0x80; b < 0x100; ++b) {
            const char16_t c = (*table)[b];
            if (!u_isalpha(c)) continue;
            // Letters without case, and small ones such as the ß of 1252, go into this list only;
            // the other two start from capitals.
            letters.push_back(static_cast<char>(b));
            if (!u_isupper(c)) continue;
            const std::string lower =
                TextToBytes(std::u16string(1, static_cast<char16_t>(u_tolower(c))), codePage);
            // Leaves out a capital whose small letter the page cannot hold as one byte that
            // decodes back to it. In 1252, C0 gives E0 and the pair "C0 E0". A page without
            // capitals ends up with empty pairs and small letters.
            if (lower.size() != 1 || BytesToText(lower, codePage)[0] != u_tolower(c)) continue;
            pairs += std::string(1, static_cast<char>(b)) + lower + " ";
            smalls += lower + " ";
        }
        cases.push_back({name + " letter pairs", pairs});
        cases.push_back({name + " small letters", smalls});
        cases.push_back({name + " letters run together", letters});
    } else {
        // Every defined pair, and each lead byte's row on its own.
        std::string every;
        for (unsigned lead = 0x81; lead < 0x100; ++lead) {
            std::string row;
            for (unsigned trail = 0x40; trail < 0x100; ++trail) {
                const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
                // Defined also sorts out bytes that are no lead at all: their row stays empty and
                // gets no case.
                if (Defined(codePage, pair)) row += pair;
            }
            if (row.empty()) continue;
            every += row;
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X", lead);
            cases.push_back({name + " every pair of lead " + hex, row});
        }
        cases.push_back({name + " every defined pair", every});
        // 64 bytes are 32 pairs, so a line break never splits one.
        cases.push_back({name + " every defined pair in rows of 32", Rows(every, 64)});
    }
    return cases;
}

std::vector<WeakCase> RandomInputs(CodePage codePage, std::size_t count, std::uint32_t seed) {
    // The page is mixed into the seed to give each page its own sequence. The standard fixes what
    // mt19937 yields, and plain remainders keep it the same with any library; adding or reordering
    // draws changes all later inputs.
    std::mt19937 random(seed ^ static_cast<std::uint32_t>(codePage));
    constexpr std::size_t Lengths[] = {4, 8, 16, 32, 64, 128, 256, 1024};
    std::vector<WeakCase> cases;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t length = Lengths[random() % std::size(Lengths)];
        const bool highOnly = random() % 2 == 0;
        std::string bytes;
        while (bytes.size() < length) {
            // Either 80 to FF, or 20 to FF. Bytes are drawn singly even for double-byte pages, so
            // broken pairs occur.
            const unsigned b = highOnly ? 0x80 + random() % 0x80 : 0x20 + random() % 0xE0;
            // A DEL is dropped and drawn anew, so the input still reaches its full length.
            if (b != 0x7F) bytes.push_back(static_cast<char>(b));
        }
        cases.push_back({std::to_string(codePage) + " random " + std::to_string(n) +
                             (highOnly ? " (high bytes)" : "") + ", " + std::to_string(length) + " bytes",
                         bytes});
    }
    return cases;
}

}  // namespace ondrel::test
