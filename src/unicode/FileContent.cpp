#include "unicode/FileContent.h"

#include <algorithm>

#include "unicode/AnsiCodePage.h"
#include "unicode/ReplacementFile.h"
#include "unicode/SystemCodePage.h"
#include "unicode/TextCodec.h"
#include "unicode/Utf8.h"

namespace ondrel {
namespace {

// Units (or single bytes) encoded per chunk when streaming UTF-8 out.
constexpr std::size_t StreamChunkUnits = 1 << 20;

bool WriteSingleByteStreamed(ReplacementFile& file, std::string_view raw, const SingleByteToUtf8& page) {
    const std::size_t capacity = SingleByteToUtf8::TranscodeRoom(std::min(StreamChunkUnits, raw.size()));
    const std::unique_ptr<char[]> buffer(new char[capacity]);
    const auto* in = reinterpret_cast<const unsigned char*>(raw.data());
    std::size_t left = raw.size();
    while (left > 0) {
        const std::size_t take = std::min(StreamChunkUnits, left);
        const char* end = page.Transcode(in, take, buffer.get());
        if (!file.Write({buffer.get(), static_cast<std::size_t>(end - buffer.get())})) return false;
        in += take;
        left -= take;
    }
    return true;
}

// UTF-8 written over the raw bytes themselves, from `room` bytes before
// them: text of a single-byte page seldom grows much as UTF-8, so the output
// needs few pages of its own. A chunk of n bytes writes at most 3n + 16 and
// reads nothing behind it, so it may not start closer than 2n + 16 before
// the next byte to read; when too little is left between the two, what is
// written goes to the file and the writer starts again from the front.
bool WriteSingleByteInPlace(ReplacementFile& file, unsigned char* raw, std::size_t count, std::size_t room,
                            const SingleByteToUtf8& page) {
    constexpr std::size_t SmallestChunk = 256;
    constexpr std::size_t FlushBytes = std::size_t{2} << 20;
    char* const front = reinterpret_cast<char*>(raw) - room;
    char* out = front;
    std::size_t done = 0;
    while (done < count) {
        const auto gap = static_cast<std::size_t>(reinterpret_cast<char*>(raw + done) - out);
        const std::size_t fits = gap > 16 ? (gap - 16) / 2 : 0;
        // Written out too when much is waiting, so that the file system
        // can store a large file while the rest is converted.
        if ((fits < SmallestChunk && fits < count - done) || static_cast<std::size_t>(out - front) >= FlushBytes) {
            if (!file.Write({front, static_cast<std::size_t>(out - front)})) return false;
            out = front;
            continue;
        }
        const std::size_t take = std::min(fits, count - done);
        out = page.Transcode(raw + done, take, out);
        done += take;
    }
    return file.Write({front, static_cast<std::size_t>(out - front)});
}

// UTF-8 of a decoded text written over the text itself, from `front` on,
// some room before it. Unit j of a chunk is read from 2j bytes past the
// chunk's start, after at most 3j bytes were written and before a store of
// at most sixteen more: a chunk of n units may start n + 16 bytes before its
// first unit. Otherwise as for the single-byte pages.
bool WriteTextInPlace(ReplacementFile& file, char* front, const char16_t* text, std::size_t units) {
    constexpr std::size_t SmallestChunk = 256;
    constexpr std::size_t FlushBytes = std::size_t{2} << 20;
    char* out = front;
    std::size_t done = 0;
    while (done < units) {
        const auto gap = static_cast<std::size_t>(reinterpret_cast<const char*>(text + done) - out);
        const std::size_t left = units - done;
        std::size_t take = std::min(gap > 16 ? gap - 16 : 0, left);
        if ((take < SmallestChunk && take < left) || static_cast<std::size_t>(out - front) >= FlushBytes) {
            if (!file.Write({front, static_cast<std::size_t>(out - front)})) return false;
            out = front;
            continue;
        }
        // Never split a surrogate pair between two chunks.
        if (take < left && text[done + take - 1] >= 0xD800 && text[done + take - 1] <= 0xDBFF) --take;
        out = EncodeUtf8({text + done, take}, out);
        done += take;
    }
    return file.Write({front, static_cast<std::size_t>(out - front)});
}

// UTF-8 with ill-formed sequences: decoded and encoded again a chunk at a
// time, each chunk ending where no sequence is cut.
bool WriteUtf8Repaired(ReplacementFile& file, std::string_view bytes) {
    const std::size_t chunk = std::min(StreamChunkUnits, bytes.size());
    const std::unique_ptr<char16_t[]> units(new char16_t[chunk == 0 ? 1 : chunk]);
    const std::unique_ptr<char[]> buffer(new char[3 * chunk + 1]);
    while (!bytes.empty()) {
        std::size_t take = std::min(chunk, bytes.size());
        if (take < bytes.size()) take = SequenceBoundaryBefore(bytes, take);
        const std::size_t count =
            DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), take, units.get());
        const char* end = EncodeUtf8({units.get(), count}, buffer.get());
        if (!file.Write({buffer.get(), static_cast<std::size_t>(end - buffer.get())})) return false;
        bytes.remove_prefix(take);
    }
    return true;
}

}  // namespace

FileContent::FileContent(CodePage codePage, std::size_t byteCount) : codePage_(codePage), byteCount_(byteCount) {
    const DecodeLayout layout = LayoutFor(codePage, byteCount);
    // UTF-16 becomes UTF-8 over its own storage: a little room before it
    // lets the writer start (see WriteTextInPlace). Nothing else needs it.
    if (codePage == Utf16LE || codePage == Utf16BE) front_ = std::max<std::size_t>(layout.units / 8, 2048);
    // Not cleared: the reader fills the bytes, the decoder every unit it counts.
    storage_.reset(new char16_t[front_ + std::max<std::size_t>(layout.units, 1)]);
    AdviseHugePages(storage_.get(), front_ + layout.units);
    byteOffset_ = layout.byteOffset;
    placed_ = layout.bytesPlaced;
    PrefaultHugePages(RawBytes(), placed_);
}

char16_t* FileContent::Base() const {
    return storage_.get() + front_;
}

char* FileContent::RawBytes() {
    return reinterpret_cast<char*>(Base()) + byteOffset_;
}

void FileContent::Shorten(std::size_t byteCount) {
    byteCount_ = std::min(byteCount_, byteCount);
    placed_ = std::min(placed_, byteCount);
}

std::string_view FileContent::Raw() const {
    return {reinterpret_cast<const char*>(Base()) + byteOffset_, placed_};
}

std::u16string_view FileContent::Text() {
    if (spent_) return {};
    if (!decoded_) {
        units_ = DecodeInPlace(Base(), byteOffset_, byteCount_, codePage_);
        decoded_ = true;
    }
    return {Base(), units_};
}

bool FileContent::WriteUtf8(ReplacementFile& file) && {
    if (!decoded_) {
        // Well-formed UTF-8 comes back byte for byte. From the first
        // ill-formed sequence on, which becomes U+FFFD, the rest is decoded.
        if (codePage_ == Utf8) {
            const std::string_view raw = Raw();
            const std::size_t wellFormed = WellFormedUtf8Prefix(raw);
            return file.Write(raw.substr(0, wellFormed)) && WriteUtf8Repaired(file, raw.substr(wellFormed));
        }
        if (const auto* table = SingleByteTable(ResolveCodePage(codePage_))) {
            const SingleByteToUtf8 page(*table);
            // The raw bytes sit in the upper half of the storage: the lower
            // half, never touched, gives the room in front of them.
            const std::size_t room = std::min(byteOffset_, std::max<std::size_t>(placed_ / 8, 4096));
            if (room < 1024) return WriteSingleByteStreamed(file, Raw(), page);
            spent_ = true;
            return WriteSingleByteInPlace(file, reinterpret_cast<unsigned char*>(RawBytes()), placed_, room, page);
        }
    }
    const std::u16string_view text = Text();
    if (front_ != 0) {
        spent_ = true;
        return WriteTextInPlace(file, reinterpret_cast<char*>(storage_.get()), text.data(), text.size());
    }
    return WriteUtf8Streamed(file, text);
}

bool WriteUtf8Streamed(ReplacementFile& file, std::u16string_view text) {
    // A code unit takes at most three bytes; a pair, four for two units. The
    // buffer is written before it is read: no need to clear it first.
    const std::size_t capacity = 3 * std::min(StreamChunkUnits, text.size());
    const std::unique_ptr<char[]> buffer(new char[capacity == 0 ? 1 : capacity]);
    while (!text.empty()) {
        std::size_t take = std::min(StreamChunkUnits, text.size());
        // Never split a surrogate pair between two chunks.
        if (take < text.size() && text[take - 1] >= 0xD800 && text[take - 1] <= 0xDBFF) --take;
        const char* end = EncodeUtf8(text.substr(0, take), buffer.get());
        if (!file.Write({buffer.get(), static_cast<std::size_t>(end - buffer.get())})) return false;
        text.remove_prefix(take);
    }
    return true;
}

}  // namespace ondrel
