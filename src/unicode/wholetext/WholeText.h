#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CodePage.h"
#include "modUnicode.h"

namespace ondrel {

// Whole buffers converted at once, between bytes and text. No program links
// this: the program reads and writes a file a chunk at a time
// (ReadTextFile, FileContent::WriteUtf8) and never encodes. The tests, the
// fuzzers and the tools make their inputs with these and hold the streamed
// output to them; they decode through the same tables and cell decoders.

// The text of `bytes` in `codePage`, and back. The code page is one of the
// Unicode forms or a legacy page's number (SystemAnsi resolved before); an
// unsupported page converts as FallbackAnsi.
std::u16string DecodeText(std::string_view bytes, CodePage codePage);
std::string EncodeText(std::u16string_view text, CodePage codePage);

// The same with SystemAnsi resolved to the session's page.
std::u16string BytesToText(std::string_view bytes, CodePage codePage);
std::string TextToBytes(std::u16string_view text, CodePage codePage);

// A legacy page as MultiByteToWideChar(codePage, 0, ...) decodes it and
// WideCharToMultiByte(codePage, 0, ...) encodes it: undefined or cut-off
// sequences give the page's default character as Windows does.
std::u16string DecodeAnsi(std::string_view bytes, CodePage codePage);
std::string EncodeAnsi(std::u16string_view text, CodePage codePage);

// UTF-8 with stray legacy bytes, each stray read in `codePage`.
std::u16string MixedUtf8ToText(std::string_view bytes, CodePage codePage);

// A whole file's bytes read in memory as ReadTextFile reads the file with
// AutoDetect, and decoded.
struct FileReading {
    CodePage codePage;
    bool markFound;
    std::optional<StrayReading> strays;
    std::u16string text;
};
FileReading ReadFileBytes(std::string_view file, std::u16string_view langCode = {});

}  // namespace ondrel
