#include "WholeText.h"

#include <bit>
#include <cstring>

#include "AnsiCodePage.h"
#include "AnsiPages.h"
#include "HugePages.h"
#include "MixedUtf8.h"
#include "PageTables.h"
#include "SystemCodePage.h"
#include "TextCodec.h"
#include "Utf16.h"
#include "Utf8.h"

namespace ondrel {
namespace {

unsigned char* RawBytes(char16_t* storage, std::size_t offset) {
    return reinterpret_cast<unsigned char*>(storage) + offset;
}

char16_t Swap(char16_t c) {
    return static_cast<char16_t>((c << 8) | (c >> 8));
}

// Where the raw bytes go in the text's own storage, so that the decoder
// overwrites them as it goes (DecodeInPlace).
struct DecodeLayout {
    std::size_t units;        // code units to allocate for the raw bytes
    std::size_t byteOffset;   // where the raw bytes go, in bytes from data()
    std::size_t bytesPlaced;  // how many of them: UTF-16LE leaves an odd last byte out
};

DecodeLayout LayoutFor(CodePage codePage, std::size_t byteCount) {
    // The odd last byte of UTF-16LE is no character and is never placed.
    if (codePage == Utf16LE) return {byteCount / 2, 0, byteCount / 2 * 2};
    // UTF-16BE and UTF-32: at most one unit per two bytes, decoded from the start.
    if (codePage == Utf16BE || codePage == Utf32LE || codePage == Utf32BE)
        return {(byteCount + 1) / 2, 0, byteCount};
    // UTF-8 and the legacy pages: every unit takes at least one byte, so the
    // bytes go into the upper half and are decoded forward from there.
    return {byteCount, byteCount, byteCount};
}

void DecodeWhole(std::u16string& text, std::size_t byteCount, CodePage codePage) {
    text.resize(DecodeInPlace(text.data(), LayoutFor(codePage, byteCount).byteOffset, byteCount, codePage));
}

}  // namespace

std::u16string DecodeText(std::string_view bytes, CodePage codePage) {
    const DecodeLayout layout = LayoutFor(codePage, bytes.size());
    std::u16string text;
    AllocateText(text, layout.units);
    if (layout.bytesPlaced != 0)
        std::memcpy(RawBytes(text.data(), layout.byteOffset), bytes.data(), layout.bytesPlaced);
    DecodeWhole(text, bytes.size(), codePage);
    return text;
}

std::string EncodeText(std::u16string_view text, CodePage codePage) {
    std::string bytes;
    switch (codePage) {
        case Utf16LE:
        case Utf16BE: {
            bytes.resize(text.size() * 2);
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char16_t c = codePage == Utf16LE ? text[i] : Swap(text[i]);
                bytes[2 * i] = static_cast<char>(c & 0xFF);
                bytes[2 * i + 1] = static_cast<char>(c >> 8);
            }
            return bytes;
        }
        case Utf32LE:
        case Utf32BE: {
            for (std::size_t i = 0; i < text.size();) {
                const auto [cp, units] = ReadCodePoint(text.data() + i, text.size() - i);
                i += units;
                char b[4];
                for (int k = 0; k < 4; ++k) {
                    const int shift = codePage == Utf32LE ? 8 * k : 8 * (3 - k);
                    b[k] = static_cast<char>((cp >> shift) & 0xFF);
                }
                bytes.append(b, 4);
            }
            return bytes;
        }
        case Utf8:
            return TextToUtf8(text);
        default:
            return EncodeAnsi(text, codePage);
    }
}

std::u16string DecodeAnsi(std::string_view bytes, CodePage codePage) {
    std::u16string text(bytes.size(), u'\0');  // no input byte gives more than one unit
    text.resize(DecodeAnsiInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                               text.data(), codePage));
    return text;
}

// Faithfulness to WideCharToMultiByte: see generate/BuildEncodeTable.cpp.
std::string EncodeAnsi(std::u16string_view text, CodePage codePage) {
    const ansi::EncodeLookup table =
        ansi::EncodeTable(*ansi::FindPage(IsSupportedAnsiCodePage(codePage) ? codePage : FallbackAnsi));
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        const std::uint16_t sequence = table[unit];
        if (sequence >= 0x100) bytes.push_back(static_cast<char>(sequence >> 8));
        bytes.push_back(static_cast<char>(sequence & 0xFF));
    }
    return bytes;
}

std::u16string MixedUtf8ToText(std::string_view bytes, CodePage codePage) {
    std::u16string text;
    text.reserve(bytes.size());
    ReadMixedUtf8(
        bytes, codePage,
        [&](std::string_view span) {
            const std::size_t at = text.size();
            text.resize(at + span.size());
            text.resize(at + DecodeUtf8(reinterpret_cast<const unsigned char*>(span.data()), span.size(),
                                        text.data() + at));
        },
        [&](char16_t unit) { text.push_back(unit); });
    return text;
}

std::u16string BytesToText(std::string_view bytes, CodePage codePage) {
    return DecodeText(bytes, ResolveCodePage(codePage));
}

std::string TextToBytes(std::u16string_view text, CodePage codePage) {
    return EncodeText(text, ResolveCodePage(codePage));
}

FileReading ReadFileBytes(std::string_view file, std::u16string_view langCode) {
    if (const auto mark = DetectMark(file)) {
        const std::string_view content = file.substr(std::min(mark->contentStart, file.size()));
        return {mark->codePage, true, std::nullopt, BytesToText(content, mark->codePage)};
    }
    UnmarkedReading reading = ReadUnmarked(file, langCode, LooksLikeUTF8(file));
    std::u16string text = reading.strays ? MixedUtf8ToText(file, reading.strays->codePage)
                                         : BytesToText(file, reading.codePage);
    return {reading.codePage, false, std::move(reading.strays), std::move(text)};
}

}  // namespace ondrel
