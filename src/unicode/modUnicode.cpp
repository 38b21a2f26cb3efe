#include "modUnicode.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "FileContent.h"
#include "Folder.h"
#include "InputFile.h"
#include "LegacyCodePage.h"
#include "MixedUtf8.h"
#include "ReplacementFile.h"
#include "SystemCodePage.h"
#include "TextCodec.h"
#include "Utf8.h"

namespace ondrel {

bool WriteError = false;

namespace {

constexpr std::size_t Utf8TestWindow = 2048;

// Lines of stray bytes named in a report; the rest are only counted.
constexpr std::size_t StrayLinesListed = 10;

StrayReading StraysOf(std::string_view content, const Utf8Census& census, const StrayRuns& runs,
                      CodePage codePage) {
    StrayReading strays;
    strays.codePage = codePage;
    strays.byteCount = census.strayBytes;
    std::size_t line = 1, counted = 0;
    for (const std::size_t start : runs.starts) {
        line +=
            static_cast<std::size_t>(std::count(content.begin() + static_cast<std::ptrdiff_t>(counted),
                                                content.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
        counted = start;
        if (!strays.lines.empty() && strays.lines.back() == line) continue;
        if (strays.lines.size() == StrayLinesListed) {
            strays.moreLines = true;
            break;
        }
        strays.lines.push_back(line);
    }
    if (runs.count > runs.starts.size()) strays.moreLines = true;
    return strays;
}

// How a file without mark is read: the one decision, for the reader and
// for the description of a legacy reading.
enum class UnmarkedForm { Utf8, MixedUtf8, Legacy };

UnmarkedForm FormOfUnmarked(std::string_view content, const Utf8Census& census, bool windowShowedUtf8) {
    if (IsMixedUtf8(census)) return UnmarkedForm::MixedUtf8;
    if (windowShowedUtf8 || IsUtf8WithoutMark(content)) return UnmarkedForm::Utf8;
    return UnmarkedForm::Legacy;
}

}  // namespace

UnmarkedReading ReadUnmarked(std::string_view content, std::u16string_view langCode, bool windowShowedUtf8) {
    const Utf8Census census = TakeUtf8Census(content);
    const UnmarkedForm form = FormOfUnmarked(content, census, windowShowedUtf8);
    if (form == UnmarkedForm::MixedUtf8) {
        // The page the choice gives for the stray bytes alone: with so few,
        // the session's or the language code's.
        const StrayRuns runs = FindStrayRuns(content);
        const CodePage page = ResolveCodePage(ChooseLegacyCodePage(runs.excerpt, langCode));
        return {Utf8, StraysOf(content, census, runs, page), census.wellFormedPrefix};
    }
    if (form == UnmarkedForm::Utf8) return {Utf8, std::nullopt, census.wellFormedPrefix};
    return {ChooseLegacyCodePage(content, langCode), std::nullopt, 0};
}

// Checks the pattern of lead and continuation bytes, not the code points they encode. pending
// counts the continuation bytes still due: E2 82 AC takes it through 2, 1, 0 and sets seen. The
// first misfit gives NotUtf8.
Utf8Verdict TestUtf8Window(std::string_view window) {
    int pending = 0;
    bool seen = false;
    for (const char c : window.substr(0, Utf8TestWindow)) {
        const auto b = static_cast<unsigned char>(c);
        if (pending > 0) {
            if ((b & 0xC0) != 0x80) return Utf8Verdict::NotUtf8;
            if (--pending == 0) seen = true;
        } else if (b <= 0x7F) {
        } else if (b >= 0xC0 && b <= 0xDF) {
            pending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            pending = 2;
        } else if (b >= 0xF0 && b <= 0xF7) {
            pending = 3;
        } else {
            return Utf8Verdict::NotUtf8;
        }
    }
    // Plain ASCII ends Undecided, and so does a sole sequence cut off by the window's end, which
    // is not held against the text.
    return seen ? Utf8Verdict::Utf8 : Utf8Verdict::Undecided;
}

bool LooksLikeUTF8(std::string_view window) {
    return TestUtf8Window(window) == Utf8Verdict::Utf8;
}

bool IsUtf8WithoutMark(std::string_view content) {
    const Utf8Verdict first = TestUtf8Window(content);
    if (first != Utf8Verdict::Undecided) return first == Utf8Verdict::Utf8;
    // Subtitles often open with many cues of plain ASCII: the first letter
    // beyond ASCII may come long after the first window.
    const std::size_t start = FirstNonAscii(content);
    // Content that is all ASCII, or empty, counts as not UTF-8, so callers go on to a legacy or
    // system page.
    if (start == content.size()) return false;
    // Starting at the lead byte also settles a sequence split by the end of the first window. A
    // sole sequence cut off by the end of the content stays Undecided and gives false.
    return TestUtf8Window(content.substr(start)) == Utf8Verdict::Utf8;
}

std::optional<Detection> DetectMark(std::string_view head) {
    // Bytes past the end of a short file count as 00.
    unsigned char bytes[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && i < head.size(); ++i) bytes[i] = static_cast<unsigned char>(head[i]);
    const auto [b1, b2, b3, b4] = bytes;

    if (b1 == 0xFF && b2 == 0xFE) {
        // The UTF-32LE mark begins with the UTF-16LE one, so it must be tested first. With the
        // zero padding, a file of just FF FE also matches here, with a content start of 4.
        if (b3 == 0 && b4 == 0) return Detection{Utf32LE, true, 4};
        return Detection{Utf16LE, true, 2};
    }
    if (b1 == 0xFE && b2 == 0xFF) return Detection{Utf16BE, true, 2};
    if (b1 == 0xEF && b2 == 0xBB && b3 == 0xBF) return Detection{Utf8, true, 3};
    if (b1 == 0x00 && b2 == 0x00 && b3 == 0xFE && b4 == 0xFF) return Detection{Utf32BE, true, 4};
    return std::nullopt;
}

std::optional<std::string> DescribeLegacyReading(std::string_view file, std::u16string_view langCode) {
    if (DetectMark(file)) return std::nullopt;
    if (FormOfUnmarked(file, TakeUtf8Census(file), LooksLikeUTF8(file)) != UnmarkedForm::Legacy)
        return std::nullopt;
    // Its figures are those of the whole sample, not of a glance.
    return DescribeLegacyChoice(ExplainLegacyCodePage(file, langCode, Search::Full));
}

namespace {

// The content from `start` to the end, in a known code page.
std::optional<FileContent> ReadContent(const InputFile& file, std::size_t start, std::size_t length,
                                       CodePage codePage) {
    // A mark's contentStart can lie beyond a very short file; without the clamp the unsigned
    // length - start would wrap round to a huge size.
    start = std::min(start, length);
    FileContent content(codePage, length - start);
    const std::size_t placed = content.RawCapacity();
    if (placed != 0) {
        const std::int64_t got = file.ReadAt(content.RawBytes(), placed, static_cast<std::int64_t>(start));
        if (got < 0) return std::nullopt;
        // Shrunk between the length and the read: decode what is there.
        if (static_cast<std::size_t>(got) < placed) content.Shorten(static_cast<std::size_t>(got));
    }
    return content;
}

// A file without mark: the whole content decides between UTF-8, UTF-8 with
// stray bytes and a legacy page. It is read once, where UTF-8 and every
// legacy page decode it in place.
std::optional<FileContent> ReadUnmarkedContent(const InputFile& file, std::size_t length,
                                               std::u16string_view langCode, bool windowShowedUtf8) {
    std::optional<FileContent> content = ReadContent(file, 0, length, Utf8);
    if (!content) return std::nullopt;
    UnmarkedReading reading = ReadUnmarked(content->Raw(), langCode, windowShowedUtf8);
    content->SetCodePage(reading.codePage);
    if (reading.codePage == Utf8) content->SetWellFormedPrefix(reading.wellFormedPrefix);
    if (reading.strays) content->SetStrays(std::move(*reading.strays));
    return content;
}

}  // namespace

std::optional<FileContent> ReadTextFile(const Folder& folder, const std::string& name, CodePage& codePage,
                                        CodePage requested, bool& markFound, std::u16string_view langCode) {
    markFound = false;
    const InputFile file(folder, name);
    const std::int64_t signedLength = file.RegularFileLength();
    if (signedLength < 0) return std::nullopt;
    const auto length = static_cast<std::size_t>(signedLength);

    std::optional<FileContent> content;
    char head[Utf8TestWindow];
    if (requested != AutoDetect) {
        content = ReadContent(file, 0, length, requested);
    } else if (const std::int64_t got = file.ReadAt(head, std::min(length, Utf8TestWindow), 0); got < 0) {
        return std::nullopt;
    } else if (const std::string_view window(head, static_cast<std::size_t>(got));
               const auto mark = DetectMark(window)) {
        markFound = true;
        content = ReadContent(file, mark->contentStart, length, mark->codePage);
    } else {
        content = ReadUnmarkedContent(file, length, langCode, LooksLikeUTF8(window));
    }
    if (!content) return std::nullopt;
    content->SetSource(file.Source());
    codePage = content->codePage();
    return content;
}

void WriteTextFile(const Folder& folder, const std::string& name, FileContent&& content) {
    if (WriteError) return;
    ReplacementFile file(folder, name, content.Source());
    bool ok = file.Open();
    if (ok) ok = content.WriteUtf8(file);
    if (ok) ok = file.Commit();
    if (!ok) WriteError = true;
}

}  // namespace ondrel
