/*
 * Sends a file through ReadTextFile and straight on to WriteTextFile in a temporary folder, then
 * returns the written bytes with the page and mark the reading reported. A failure of either step
 * gives nullopt.
 */
#include "support/ShippedPath.h"

#include <utility>

#include "Folder.h"
#include "PathParts.h"
#include "modUnicode.h"
#include "support/TestSupport.h"

namespace ondrel::test {

std::optional<ShippedReading> ReadAsShipped(const std::filesystem::path& input, CodePage requested,
                                            std::u16string_view langCode) {
    ShippedReading reading{AutoDetect, false, {}};
    std::optional<FileContent> content =
        ReadTextFile(Folder::Of(input.string()), NameOf(input.string()), reading.codePage, requested,
                     reading.markFound, langCode);
    if (!content) return std::nullopt;
    const TempFolder output;
    // WriteError outlives this call, so it is cleared to show the outcome of this write alone and
    // put back before either return.
    const bool writeErrorBefore = WriteError;
    WriteError = false;
    WriteTextFile(Folder::Of((output / "out.srt").string()), "out.srt", std::move(*content));
    const bool failed = WriteError;
    WriteError = writeErrorBefore;
    if (failed) return std::nullopt;
    reading.utf8 = ReadBytes(output / "out.srt");
    return reading;
}

}  // namespace ondrel::test
