#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "CodePage.h"
#include "FileContent.h"

namespace ondrel {

// Set when an output file cannot be created or written; while it is set,
// WriteTextFile writes nothing. Only its callers clear it.
extern bool WriteError;

class Folder;

// Reads `name` in a folder held open, whole, and finds its encoding
// (`codePage`). With AutoDetect the encoding comes from a byte-order mark
// or, without one, from the UTF-8 test (IsUtf8WithoutMark); a file that is
// not UTF-8 is read in the legacy code page that ChooseLegacyCodePage picks
// with the help of `langCode`, the language code in use for the file
// (SystemAnsi, or that page's number); UTF-8 with a few stray legacy bytes
// (ReadUnmarked) is found as UTF-8, its stray bytes read in their page. The
// mark is never part of the content. The content is kept as read, to be
// decoded as it is written, and knows the file it was read from
// (FileContent::Source()). Empty when the file cannot be opened or read:
// missing, no right, not a regular file, or 2 GiB and more.
std::optional<FileContent> ReadTextFile(const Folder& folder, const std::string& name, CodePage& codePage,
                                        CodePage requested, bool& markFound,
                                        std::u16string_view langCode = {});

// Replaces `name` in the folder the content was read in with the content as
// UTF-8 without byte-order mark. The new content is written beside it and
// renamed over it, so a failure leaves the earlier file as it was; any
// failure sets WriteError. The new content is open to no one its source
// file was not open to: a new file gets the source's bits and write for its
// owner, under the umask; over another file see ReplacementFile.
void WriteTextFile(const Folder& folder, const std::string& name, FileContent&& content);

// The byte-order mark alone, at most 4 bytes looked at: none when the file
// begins with none.
struct Detection {
    CodePage codePage;
    bool markFound;
    std::size_t contentStart;
};
std::optional<Detection> DetectMark(std::string_view head);

// For a file's whole bytes that are read in a legacy page (no mark, not
// UTF-8), one line that names the page and why it was chosen ("Read as
// Windows-1251 (Russian); the session's page 1252 reads as no language");
// none for a file with a mark or in UTF-8, with or without stray bytes.
std::optional<std::string> DescribeLegacyReading(std::string_view file, std::u16string_view langCode);

// The UTF-8 test over one window, its first 2048 bytes: UTF-8 once a
// multi-byte sequence is complete and nothing broke the pattern; not UTF-8
// at the first break; undecided when neither happened (plain ASCII,
// perhaps ending in a sequence that the window cuts off).
enum class Utf8Verdict { Utf8, NotUtf8, Undecided };
Utf8Verdict TestUtf8Window(std::string_view window);

// True when the test over the window gives UTF-8.
bool LooksLikeUTF8(std::string_view window);

// The test of a file without mark: the window at its start, and, when that
// is undecided, the window from the file's first byte >= 0x80. A file with
// no such byte is plain ASCII, which is not taken as UTF-8.
bool IsUtf8WithoutMark(std::string_view content);

// The reading of a file without mark, on its whole content. UTF-8 with a few
// stray bytes of a legacy page (IsMixedUtf8 of its census) is read as UTF-8,
// each stray byte in the page the legacy-page choice gives for the stray
// bytes; else a file the UTF-8 test accepts (`windowShowedUtf8`, the first
// window's verdict, or IsUtf8WithoutMark) is UTF-8, and any other is in the
// page ChooseLegacyCodePage gives.
struct UnmarkedReading {
    CodePage codePage;  // UTF-8 (with or without strays) or the legacy page
    std::optional<StrayReading> strays;
    std::size_t wellFormedPrefix;  // of UTF-8, as WellFormedUtf8Prefix
};
UnmarkedReading ReadUnmarked(std::string_view content, std::u16string_view langCode, bool windowShowedUtf8);

}  // namespace ondrel
