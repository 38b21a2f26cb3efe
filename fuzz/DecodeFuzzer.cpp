// Arbitrary bytes through detection and every decoder, then out as UTF-8:
// nothing may crash, and what would be written must be well-formed UTF-8.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "AnsiCodePage.h"
#include "FileContent.h"
#include "Folder.h"
#include "LegacyCodePage.h"
#include "MixedUtf8.h"
#include "PathParts.h"
#include "SingleByteToUtf8.h"
#include "SystemCodePage.h"
#include "TextCodec.h"
#include "Utf8.h"
#include "Utf8Blocks.h"
#include "Utf8Shuffle.h"
#include "WholeText.h"
#include "fuzz/FuzzSupport.h"
#include "modUnicode.h"

using namespace ondrel;
using namespace ondrel::fuzz;

namespace {

constexpr std::size_t DetectionWindow = 2048;

// Language codes whose locales have each legacy page, and some without one.
constexpr std::u16string_view LangCodes[] = {
    u"",      u"(None)", u"de_DE", u"en_US", u"ru_RU", u"el_GR", u"pl_PL", u"tr_TR",
    u"he_IL", u"ar_SA",  u"lt_LT", u"vi_VN", u"th_TH", u"ja_JP", u"zh_CN", u"ko_KR",
    u"zh_TW", u"hi_IN",  u"xx_XX", u"ru",    u"sr_RS", u"uz_UZ",
};

// The UTF-8 test of a file without mark, written apart from the reader's:
// 1 UTF-8, 0 not, -1 undecided for one window; a second window from the
// first byte >= 0x80 when the first is undecided.
int ReferenceWindow(std::string_view window) {
    window = window.substr(0, DetectionWindow);
    bool complete = false;
    std::size_t i = 0;
    while (i < window.size()) {
        const auto lead = static_cast<unsigned char>(window[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC0 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF8 ? 4
                                                 : 0;
        if (length == 0) return 0;
        std::size_t k = 1;
        for (; k < length && i + k < window.size(); ++k)
            if ((static_cast<unsigned char>(window[i + k]) & 0xC0) != 0x80) return 0;
        if (k < length) break;  // cut off by the window's end
        if (length > 1) complete = true;
        i += length;
    }
    return complete ? 1 : -1;
}

bool ReferenceIsUtf8(std::string_view content) {
    const int first = ReferenceWindow(content);
    if (first >= 0) return first == 1;
    for (std::size_t i = 0; i < content.size(); ++i)
        if (static_cast<unsigned char>(content[i]) >= 0x80) return ReferenceWindow(content.substr(i)) == 1;
    return false;
}

bool IsUnicodeForm(CodePage codePage) {
    return codePage == Utf8 || codePage == Utf16LE || codePage == Utf16BE || codePage == Utf32LE ||
           codePage == Utf32BE;
}

bool IsWellFormedUtf32(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t cp = 0;
        for (int k = 0; k < 4; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + (bigEndian ? k : 3 - k)]);
            cp = (cp << 8) | b;
        }
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    return true;
}

void Put(std::u16string& text, char32_t cp) {
    if (cp >= 0x10000) {
        text.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
        text.push_back(static_cast<char16_t>(cp));
    }
}

// Table 3-7 of the Unicode standard: the lead bytes, the sequence length
// they start and the range of the second byte; later bytes are 80..BF.
struct Utf8Row {
    unsigned char firstLead, lastLead;
    std::size_t length;
    unsigned char low, high;
};
constexpr Utf8Row Utf8Table[] = {
    {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// UTF-8 decoded by the standard's rule: a well-formed sequence gives its
// character, each maximal ill-formed subpart one U+FFFD.
std::u16string ReferenceUtf8(std::string_view bytes) {
    std::u16string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const Utf8Row* row = nullptr;
        for (const Utf8Row& r : Utf8Table)
            if (lead >= r.firstLead && lead <= r.lastLead) row = &r;
        if (!row) {
            text.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < i + row->length && end < bytes.size()) {
            const auto b = static_cast<unsigned char>(bytes[end]);
            const bool second = end == i + 1;
            if (b < (second ? row->low : 0x80) || b > (second ? row->high : 0xBF)) break;
            ++end;
        }
        if (end - i < row->length) {
            text.push_back(0xFFFD);
            i = end;
            continue;
        }
        char32_t cp = row->length == 1 ? lead : lead & (0xFF >> (row->length + 1));
        for (std::size_t k = i + 1; k < end; ++k) cp = (cp << 6) | (bytes[k] & 0x3F);
        Put(text, cp);
        i = end;
    }
    return text;
}

// UTF-32: what no UTF-16 can hold, and a cut-off last group, give U+FFFD.
std::u16string ReferenceUtf32(std::string_view bytes, bool bigEndian) {
    std::u16string text;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        std::uint32_t cp = 0;
        for (int k = 0; k < 4; ++k)
            cp = (cp << 8) | static_cast<unsigned char>(bytes[i + (bigEndian ? k : 3 - k)]);
        Put(text, cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp);
    }
    if (bytes.size() % 4 != 0) text.push_back(0xFFFD);
    return text;
}

// UTF-16 to UTF-8 by the standard, written apart from the program's
// encoder: a pair gives one four-byte character, a lone surrogate U+FFFD.
std::string ReferenceUtf8Of(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        if (cp < 0x80) {
            bytes.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            bytes += {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
        } else if (cp < 0x10000) {
            bytes += {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                      static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
            bytes += {static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
                      static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        }
    }
    return bytes;
}

// The length the streaming writer sizes its buffer by must be exact (the
// buffer is allocated to it, so a short count overflows under ASan), and the
// bytes must be the standard's.
void CheckUtf8Length(std::u16string_view text, std::string_view encoded) {
    const std::string reference = ReferenceUtf8Of(text);
    Check(encoded == reference, "UTF-8 encoded otherwise than the standard's rule");
    Check(Utf8Length(text) == reference.size(), "Utf8Length differs from the standard's length");
    const auto buffer = std::make_unique<char[]>(reference.size() + 1);
    Check(EncodeUtf8(text, buffer.get()) == buffer.get() + reference.size(), "EncodeUtf8 ends elsewhere");
    for (const Utf8Encoder encoder : AllUtf8Encoders) {
        if (!CanEncodeUtf8With(encoder)) continue;
        const char* end = EncodeUtf8With(encoder, text, buffer.get());
        Check(std::string_view(buffer.get(), static_cast<std::size_t>(end - buffer.get())) == reference,
              "one of the encoders differs from the standard's rule");
    }
}

// Every validator this processor has gives the scalar one's length, and
// what it calls well-formed is.
void CheckUtf8Validators(std::string_view bytes) {
    const std::size_t prefix = WellFormedUtf8PrefixWith(Utf8Validator::Scalar, bytes);
    Check(IsValidUtf8(bytes.substr(0, prefix)), "a well-formed start that is not");
    for (const Utf8Validator validator : AllUtf8Validators)
        if (CanValidateUtf8With(validator))
            Check(WellFormedUtf8PrefixWith(validator, bytes) == prefix, "the validators differ");
}

void CheckDecoding(std::string_view bytes, CodePage codePage) {
    const std::u16string text = BytesToText(bytes, codePage);
    const std::string utf8 = TextToBytes(text, Utf8);
    Check(IsValidUtf8(utf8), "UTF-8 output is not well-formed");
    CheckUtf8Length(text, utf8);

    // A single-byte page also goes to UTF-8 without the text in between.
    if (const auto* table = SingleByteTable(codePage)) {
        const auto buffer = std::make_unique<char[]>(SingleByteToUtf8::TranscodeRoom(bytes.size()));
        const char* end = SingleByteToUtf8(*table).Transcode(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), buffer.get());
        Check(std::string_view(buffer.get(), static_cast<std::size_t>(end - buffer.get())) == utf8,
              "a single-byte page went to UTF-8 otherwise than through its text");
    }

    switch (codePage) {
        case Utf8:
            Check(text == ReferenceUtf8(bytes), "UTF-8 decoded otherwise than the standard's rule");
            if (IsValidUtf8(bytes)) Check(utf8 == bytes, "well-formed UTF-8 did not come back unchanged");
            Check((WellFormedUtf8Prefix(bytes) == bytes.size()) == IsValidUtf8(bytes),
                  "well-formedness answered otherwise");
            CheckUtf8Validators(bytes);
            // The census that stops early decides as the one that counts all.
            Check(IsMixedUtf8(TakeUtf8Census(bytes)) ==
                      IsMixedUtf8(TakeUtf8Census(bytes, MixedLongestStrayRun, false)),
                  "the census stopped early where the rest could have made the bytes mixed");
            // Random bytes seldom stay well-formed for a block: the same on
            // the text's own UTF-8, with one byte of the input's at a place
            // of its choosing.
            if (!utf8.empty()) {
                std::string faulty = utf8;
                const std::size_t at =
                    (static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes.back())) %
                    faulty.size();
                faulty[at] = bytes[bytes.size() / 2];
                CheckUtf8Validators(utf8);
                CheckUtf8Validators(faulty);
            }
            break;
        case Utf16LE:
            Check(text.size() == bytes.size() / 2, "UTF-16LE unit count");
            Check(TextToBytes(text, Utf16LE) == bytes.substr(0, bytes.size() / 2 * 2),
                  "UTF-16LE re-encoding");
            break;
        case Utf16BE:
            Check(text.size() == (bytes.size() + 1) / 2, "UTF-16BE unit count");
            if (bytes.size() % 2 == 0) Check(TextToBytes(text, Utf16BE) == bytes, "UTF-16BE re-encoding");
            break;
        case Utf32LE:
        case Utf32BE:
            Check(text == ReferenceUtf32(bytes, codePage == Utf32BE), "UTF-32 decoded otherwise");
            if (IsWellFormedUtf32(bytes, codePage == Utf32BE))
                Check(TextToBytes(text, codePage) == bytes, "well-formed UTF-32 did not come back unchanged");
            break;
        default:
            // A legacy byte, or a lead byte with its trail, gives one unit.
            if (SingleByteTable(codePage))
                Check(text.size() == bytes.size(), "single-byte page unit count");
            else
                Check(text.size() <= bytes.size(), "double-byte page gave more units than bytes");
            // Encoding back must not crash whatever the page lacks.
            (void)TextToBytes(text, codePage);
            break;
    }
}

// UTF-8 with stray bytes: its text holds every well-formed sequence as
// itself, and each stray byte (or pair of a double-byte page) as one unit.
void CheckMixedReading(std::string_view bytes, const FileReading& reading) {
    Check(reading.strays->codePage != SystemAnsi && IsSupportedAnsiCodePage(reading.strays->codePage),
          "stray bytes read in no supported page");
    Check(IsMixedUtf8(TakeUtf8Census(bytes)), "stray bytes read in a file the rule does not take");
    std::u16string expected;
    std::size_t strayUnits = 0;
    ReadMixedUtf8(
        bytes, reading.strays->codePage, [&](std::string_view span) { expected += ReferenceUtf8(span); },
        [&](char16_t unit) {
            expected.push_back(unit);
            ++strayUnits;
        });
    Check(reading.text == expected, "mixed UTF-8 read otherwise than piece by piece");
    Check(strayUnits >= 1, "stray bytes found but none read");
}

// The file of `bytes` read and written out through the reader: the text in
// memory, the same text written as well-formed UTF-8.
void CheckReader(const FileReading& inMemory, std::string_view bytes, std::u16string_view langCode) {
    WriteScratch(bytes);
    CodePage found = -2;
    bool markFound = !inMemory.markFound;
    const Folder folder = Folder::Of(ScratchFile());
    std::optional<FileContent> asRead =
        ReadTextFile(folder, NameOf(ScratchFile()), found, AutoDetect, markFound, langCode);
    Check(asRead.has_value(), "a regular file could not be read");
    Check(found == inMemory.codePage && markFound == inMemory.markFound, "reader detected otherwise");
    Check(asRead->Strays().has_value() == inMemory.strays.has_value(), "stray bytes found otherwise");
    WriteError = false;
    WriteTextFile(folder, NameOf(ScratchFile()), std::move(*asRead));
    const std::string written = ReadScratch();
    Check(!WriteError && IsValidUtf8(written), "written output is not well-formed UTF-8");
    Check(written == TextToBytes(inMemory.text, Utf8),
          "content streamed out otherwise than its text in memory");
}

// The mark, else the UTF-8 test, as a file without stray bytes is read.
Detection DetectionOf(std::string_view bytes) {
    if (const auto mark = DetectMark(bytes)) return *mark;
    return {IsUtf8WithoutMark(bytes) ? Utf8 : SystemAnsi, false, 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const Detection detection = DetectionOf(bytes);
    Check(detection.markFound == (detection.contentStart != 0), "mark and content start disagree");
    Check(detection.contentStart <= 4, "content starts past the longest mark");
    Check(detection.markFound || detection.codePage == Utf8 || detection.codePage == SystemAnsi,
          "an encoding without mark other than UTF-8 or ANSI");
    Check(IsUnicodeForm(detection.codePage) || !detection.markFound, "a mark for a legacy page");
    if (!detection.markFound)
        Check((detection.codePage == Utf8) == ReferenceIsUtf8(bytes), "UTF-8 test answered otherwise");

    // The legacy page is the user's or another supported one, whatever the
    // bytes; the same whether asked once or twice.
    const std::size_t code = (size > 1 ? data[1] : 0) % std::size(LangCodes);
    const CodePage chosen = ChooseLegacyCodePage(bytes, LangCodes[code]);
    Check(chosen == SystemAnsi || (IsSupportedAnsiCodePage(chosen) && chosen != SystemAnsiCodePage()),
          "a legacy page that is not supported, or the user's by its number");
    Check(ChooseLegacyCodePage(bytes, LangCodes[code]) == chosen, "another page the second time");
    const std::string_view content = bytes.substr(std::min<std::size_t>(detection.contentStart, size));
    const std::u16string detected = BytesToText(content, detection.codePage);
    Check(IsValidUtf8(TextToBytes(detected, Utf8)),
          "UTF-8 output of the detected encoding is not well-formed");

    for (const CodePage codePage : AllCodePages) CheckDecoding(bytes, codePage);

    // Now and then the same bytes through the file reader, which decodes in
    // its own buffer: it must agree with the decoding in memory.
    if (size % 8 == 3) {
        const ScratchCleanup cleanup;
        WriteScratch(bytes);
        CodePage found = -2;
        bool markFound = true;
        // The reader agrees with the reading in memory; where that has no
        // stray bytes it is the UTF-8 test's and the page choice's reading.
        const FileReading inMemory = ReadFileBytes(bytes);
        if (!inMemory.strays) {
            const CodePage uncoded =
                detection.codePage == SystemAnsi ? ChooseLegacyCodePage(bytes, u"") : Utf8;
            if (!detection.markFound)
                Check(inMemory.codePage == uncoded &&
                          inMemory.text == BytesToText(content, ResolveCodePage(uncoded)),
                      "a file without stray bytes read otherwise than the UTF-8 test and the page choice");
        } else {
            Check(!detection.markFound && inMemory.codePage == Utf8, "stray bytes in a file with a mark");
            CheckMixedReading(bytes, inMemory);
        }
        CheckReader(inMemory, bytes, u"");
        const FileReading withCode = ReadFileBytes(bytes, LangCodes[code]);
        if (!withCode.strays && !detection.markFound && withCode.codePage != Utf8)
            Check(withCode.codePage == chosen, "reader with a language code chose another page");
        CheckReader(withCode, bytes, LangCodes[code]);

        // UTF-8 with one of the input's bytes put in: mostly mixed, read alike
        // in memory and from the file.
        const std::string utf8 = TextToBytes(detected, Utf8);
        if (!utf8.empty()) {
            std::string injected = utf8;
            injected.insert(injected.begin() + static_cast<std::ptrdiff_t>(size % (utf8.size() + 1)),
                            bytes[size / 2]);
            const FileReading reading = ReadFileBytes(injected, LangCodes[code]);
            if (reading.strays) CheckMixedReading(injected, reading);
            CheckReader(reading, injected, LangCodes[code]);
        }
        WriteScratch(bytes);

        const CodePage requested = AllCodePages[(size > 0 ? data[size - 1] : 0) % std::size(AllCodePages)];
        // Read in a given page and written out straight from its bytes in
        // that page, which the single- and double-byte pages transcode
        // without the text.
        const Folder folder = Folder::Of(ScratchFile());
        std::optional<FileContent> inRequested =
            ReadTextFile(folder, NameOf(ScratchFile()), found, requested, markFound);
        Check(inRequested.has_value() && found == requested && !markFound, "reader with a given code page");
        WriteError = false;
        WriteTextFile(folder, NameOf(ScratchFile()), std::move(*inRequested));
        Check(!WriteError && ReadScratch() == TextToBytes(BytesToText(bytes, requested), Utf8),
              "content in a given code page written otherwise than its text");
    }
    return 0;
}
