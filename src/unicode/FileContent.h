#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "unicode/CodePage.h"
#include "unicode/Folder.h"

namespace ondrel {

class ReplacementFile;

// A file's content as it was read: the raw bytes sit where decoding them in
// place wants them, and they are decoded only when the text is asked for.
// Who only writes the content out again as UTF-8 may never need the text.
class FileContent {
public:
    // Storage for `byteCount` raw bytes of `codePage` (or of any encoding
    // with the same layout: UTF-8 and the legacy pages share one).
    FileContent(CodePage codePage, std::size_t byteCount);

    // Where the reader puts the raw bytes, and how many it puts there (an
    // odd last byte of UTF-16LE is no character and is left out).
    char* RawBytes();
    std::size_t RawCapacity() const { return placed_; }
    // The reader found fewer bytes than the file had when it was measured.
    void Shorten(std::size_t byteCount);
    // The raw bytes, until the text is decoded over them.
    std::string_view Raw() const;

    CodePage codePage() const { return codePage_; }
    // Decides the encoding after the bytes are in; it keeps the layout.
    void SetCodePage(CodePage codePage) { codePage_ = codePage; }

    // The file it was read from.
    const FileFacts& Source() const { return source_; }
    void SetSource(FileFacts source) { source_ = std::move(source); }

    // The text, decoded in place at the first call; empty once the content
    // is spent.
    std::u16string_view Text();

    // Writes the content as UTF-8, from the raw bytes where that gives the
    // same bytes as the text would. It may write over its own storage: the
    // content is spent afterwards.
    bool WriteUtf8(ReplacementFile& file) &&;

private:
    char16_t* Base() const;  // where the layout starts, after any room in front

    CodePage codePage_;
    std::unique_ptr<char16_t[]> storage_;
    std::size_t byteOffset_;
    std::size_t byteCount_;
    std::size_t placed_;
    std::size_t units_ = 0;
    std::size_t front_ = 0;  // units of room before the layout
    bool decoded_ = false;
    bool spent_ = false;
    FileFacts source_;
};

// Writes the text as UTF-8 in chunks, so that its encoded copy never has to
// exist whole.
bool WriteUtf8Streamed(ReplacementFile& file, std::u16string_view text);

}  // namespace ondrel
