#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "Folder.h"

namespace ondrel {

class ReplacementFile;

// How UTF-8 with stray bytes of a legacy page (MixedUtf8.h) was read.
struct StrayReading {
    CodePage codePage = FallbackAnsi;  // the page itself, never SystemAnsi
    std::size_t byteCount = 0;         // bytes read in it
    std::vector<std::size_t> lines;    // those of the first runs, from 1, each once
    bool moreLines = false;            // runs on lines not listed
};

// A file's content as it was read: its raw bytes, never decoded whole:
// written out as UTF-8, they are transcoded a chunk at a time.
class FileContent {
public:
    // Storage for `byteCount` raw bytes of `codePage`.
    FileContent(CodePage codePage, std::size_t byteCount);

    // Where the reader puts the raw bytes, and how many it puts there (an
    // odd last byte of UTF-16LE is no character and is left out).
    char* RawBytes();
    std::size_t RawCapacity() const { return placed_; }
    // The reader found fewer bytes than the file had when it was measured.
    void Shorten(std::size_t byteCount);
    std::string_view Raw() const;

    CodePage codePage() const { return codePage_; }
    // Decides the encoding after the bytes are in.
    void SetCodePage(CodePage codePage) { codePage_ = codePage; }

    // UTF-8 with stray bytes of a legacy page: codePage() is UTF-8, and
    // each maximal ill-formed subpart is read in that page.
    void SetStrays(StrayReading strays) { strays_ = std::move(strays); }
    const std::optional<StrayReading>& Strays() const { return strays_; }
    // How much of UTF-8 content is known to be well-formed, when the reader
    // has validated it: the writer need not look again.
    void SetWellFormedPrefix(std::size_t length) { wellFormedPrefix_ = length; }

    // The file it was read from.
    const FileFacts& Source() const { return source_; }
    void SetSource(FileFacts source) { source_ = std::move(source); }

    // Writes the content as UTF-8, from the raw bytes where that gives the
    // same bytes as the text would.
    bool WriteUtf8(ReplacementFile& file) const;

private:
    CodePage codePage_;
    struct Free {
        void operator()(char16_t* storage) const;
    };
    // In units, so that UTF-16LE is its own text.
    std::unique_ptr<char16_t[], Free> storage_;
    std::size_t placed_;
    std::optional<StrayReading> strays_;
    std::optional<std::size_t> wellFormedPrefix_;
    FileFacts source_;
};

// Writes the text as UTF-8 in chunks, so that its encoded copy never has to
// exist whole.
bool WriteUtf8Streamed(ReplacementFile& file, std::u16string_view text);

}  // namespace ondrel
