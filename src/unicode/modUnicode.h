#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "unicode/CodePage.h"

namespace ondrel {

// Set when an output file cannot be created or written; while it is set,
// WriteTextFile writes nothing. Only its callers clear it.
extern bool WriteError;

// Reads a whole file and decodes it. With AutoDetect the encoding comes from
// a byte-order mark or, without one, from a UTF-8 test over the first 2048
// bytes (UTF-8, else the system's ANSI code page). The mark is never part of
// the text. Empty when the file cannot be opened or read: missing, no right,
// not a regular file, or 2 GiB and more.
std::optional<std::u16string> ReadTextFile(const std::string& path, CodePage& codePage, CodePage requested,
                                           bool& markFound);

// Replaces the file at `path` with the encoded text, optionally behind the
// encoding's byte-order mark. The new content is written beside it and
// renamed over it, so a failure leaves the earlier file as it was; any
// failure sets WriteError.
void WriteTextFile(const std::string& path, std::u16string_view text, CodePage codePage, bool writeMark);

// Detection on the first bytes of a file (at most 4 are looked at).
struct Detection {
    CodePage codePage;
    bool markFound;
    std::size_t contentStart;
};
// `window` is the first min(length, 2048) bytes of the file.
Detection DetectEncoding(std::string_view window, std::size_t fileLength);

// True when the bytes hold at least one complete multi-byte UTF-8 sequence
// and nothing that breaks the UTF-8 pattern.
bool LooksLikeUTF8(std::string_view window);

std::u16string BytesToText(std::string_view bytes, CodePage codePage);
std::string TextToBytes(std::u16string_view text, CodePage codePage);

// The byte-order mark and line break that belong to a code page.
std::string_view ByteOrderMark(CodePage codePage);
std::string_view LineBreak(CodePage codePage);

}  // namespace ondrel
