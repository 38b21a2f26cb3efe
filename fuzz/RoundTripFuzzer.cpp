// Any valid Unicode text, written in a Unicode form the reader detects on its
// own (UTF-16 or UTF-32 behind their marks, UTF-8 without mark holding a
// character outside ASCII), must read back as the same text, and be written
// out as that text in UTF-8.
#include <algorithm>
#include <cstdint>

#include "Folder.h"
#include "PathParts.h"
#include "WholeText.h"
#include "fuzz/FuzzSupport.h"
#include "modUnicode.h"
#include "tests/support/TestSupport.h"

using namespace ondrel;
using namespace ondrel::fuzz;

namespace {

constexpr CodePage Forms[] = {Utf16LE, Utf16BE, Utf32LE, Utf32BE, Utf8};

// Code points from the bytes: one byte for ASCII, two for the first 8192
// code points, three for any other; surrogates move below their range.
std::u32string CodePointsFrom(const std::uint8_t* data, std::size_t size) {
    std::u32string points;
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t b = data[i++];
        char32_t cp;
        if (b < 0x80) {
            cp = b;
        } else if (b < 0xE0) {
            cp = static_cast<char32_t>((b & 0x1F) << 8 | (i < size ? data[i++] : 0));
        } else {
            std::uint32_t v = b & 0x1F;
            for (int k = 0; k < 2; ++k) v = v << 8 | (i < size ? data[i++] : 0);
            cp = v % 0x110000;
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) cp -= 0x800;
        points.push_back(cp);
    }
    return points;
}

std::u16string ToUtf16(const std::u32string& points) {
    std::u16string text;
    for (const char32_t cp : points) {
        if (cp < 0x10000) {
            text.push_back(static_cast<char16_t>(cp));
        } else {
            text.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return text;
}

void PutUnit(std::string& out, std::uint32_t value, int width, bool bigEndian) {
    for (int k = 0; k < width; ++k) {
        const int shift = 8 * (bigEndian ? width - 1 - k : k);
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The file's bytes, encoded here rather than by the program.
std::string Encode(const std::u32string& points, CodePage form) {
    std::string out;
    switch (form) {
        case Utf16LE:
        case Utf16BE:
            PutUnit(out, 0xFEFF, 2, form == Utf16BE);
            for (const char16_t unit : ToUtf16(points)) PutUnit(out, unit, 2, form == Utf16BE);
            break;
        case Utf32LE:
        case Utf32BE:
            PutUnit(out, 0xFEFF, 4, form == Utf32BE);
            for (const char32_t cp : points) PutUnit(out, cp, 4, form == Utf32BE);
            break;
        default:
            for (const char32_t cp : points) {
                if (cp < 0x80) {
                    out.push_back(static_cast<char>(cp));
                } else if (cp < 0x800) {
                    out.push_back(static_cast<char>(0xC0 | cp >> 6));
                    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                } else if (cp < 0x10000) {
                    out.push_back(static_cast<char>(0xE0 | cp >> 12));
                    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
                    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                } else {
                    out.push_back(static_cast<char>(0xF0 | cp >> 18));
                    out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
                    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
                    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                }
            }
            break;
    }
    return out;
}

// Texts whose bytes mean something else by design are made unambiguous: the
// UTF-16LE mark followed by U+0000 is the UTF-32LE mark; UTF-8 starting with
// U+FEFF has a mark; UTF-8 is only recognised by a character outside ASCII,
// which may stand anywhere.
void MakeDetectable(std::u32string& points, CodePage form) {
    if (form == Utf16LE) {
        while (!points.empty() && points.front() == 0) points.erase(0, 1);
    } else if (form == Utf8) {
        while (!points.empty() && points.front() == 0xFEFF) points.erase(0, 1);
        if (std::all_of(points.begin(), points.end(), [](char32_t c) { return c < 0x80; }))
            points.insert(points.begin(), U'\u00E9');
    }
}

}  // namespace

// First byte: the form (low bits) and which paths to take (high bits); the
// rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const CodePage form = Forms[(selector & 0x07) % std::size(Forms)];
    const bool throughFile = selector & 0x08;

    std::u32string points = CodePointsFrom(data + 1, size - 1);
    MakeDetectable(points, form);
    const std::u16string text = ToUtf16(points);
    const std::string bytes = Encode(points, form);
    const bool withMark = form != Utf8;
    const std::size_t markLength = withMark ? (form == Utf16LE || form == Utf16BE ? 2 : 4) : 0;

    Check(TextToBytes(text, form) == bytes.substr(markLength), "the program encodes otherwise");

    const std::optional<Detection> mark = DetectMark(bytes);
    const Detection detection =
        mark ? *mark : Detection{IsUtf8WithoutMark(bytes) ? Utf8 : SystemAnsi, false, 0};
    // The one exception: an empty UTF-16LE text is its mark alone, and the
    // missing bytes after it count as 00, which reads as the UTF-32LE mark.
    // The text is empty either way.
    if (bytes.size() >= 4) {
        Check(detection.codePage == form, "detected another encoding");
        Check(detection.markFound == withMark, "mark found wrongly");
    }
    const std::size_t start = std::min<std::size_t>(detection.contentStart, bytes.size());
    Check(BytesToText(std::string_view(bytes).substr(start), detection.codePage) == text,
          "decoded text differs");

    const ScratchCleanup cleanup;
    if (throughFile) {
        WriteScratch(bytes);
        CodePage found = -2;
        bool markFound = !withMark;
        const Folder folder = Folder::Of(ScratchFile());
        std::optional<FileContent> read =
            ReadTextFile(folder, NameOf(ScratchFile()), found, AutoDetect, markFound);
        Check(read.has_value() && found == detection.codePage && markFound == detection.markFound,
              "reader detected otherwise");
        WriteError = false;
        WriteTextFile(folder, NameOf(ScratchFile()), std::move(*read));
        Check(!WriteError, "writing failed");
        Check(test::ReadBytes(ScratchFile()) == Encode(points, Utf8), "the text written differs");
    }
    return 0;
}
