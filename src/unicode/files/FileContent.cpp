#include "FileContent.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "AnsiCodePage.h"
#include "DoubleByteToUtf8.h"
#include "HugePages.h"
#include "MixedUtf8.h"
#include "ReplacementFile.h"
#include "SingleByteToUtf8.h"
#include "SystemCodePage.h"
#include "TextCodec.h"
#include "Utf16.h"
#include "Utf8.h"

namespace ondrel {
namespace {

// Units (or bytes) transcoded per chunk when streaming UTF-8 out.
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

// Whole characters at a time: a chunk never ends between a lead byte and
// its trail byte.
bool WriteDoubleByteStreamed(ReplacementFile& file, std::string_view raw, CodePage codePage) {
    DoubleByteToUtf8 page(codePage);
    const std::size_t capacity = DoubleByteToUtf8::TranscodeRoom(std::min(StreamChunkUnits, raw.size()));
    const std::unique_ptr<char[]> buffer(new char[capacity]);
    const auto* in = reinterpret_cast<const unsigned char*>(raw.data());
    std::size_t left = raw.size();
    while (left > 0) {
        std::size_t take = std::min(StreamChunkUnits, left);
        if (take < left) take = CharacterBoundaryBefore(in, take, codePage);
        const char* end = page.Transcode(in, take, buffer.get());
        if (!file.Write({buffer.get(), static_cast<std::size_t>(end - buffer.get())})) return false;
        in += take;
        left -= take;
    }
    return true;
}

bool IsHighSurrogateAt(const char* unit, CodePage codePage) {
    const auto high = static_cast<unsigned char>(unit[codePage == Utf16LE ? 1 : 0]);
    return high >= 0xD8 && high <= 0xDB;
}

// Where a chunk that would end at `end` (0 < end < bytes.size()) ends
// instead, so that it cuts no character: the bytes before decode alone as
// they do in the whole.
std::size_t ChunkEnd(std::string_view bytes, std::size_t end, CodePage codePage) {
    switch (codePage) {
        case Utf8:
            return SequenceBoundaryBefore(bytes, end);
        case Utf16LE:
        case Utf16BE:
            end &= ~std::size_t{1};
            return IsHighSurrogateAt(bytes.data() + end - 2, codePage) ? end - 2 : end;
        case Utf32LE:
        case Utf32BE:
            return end & ~std::size_t{3};
        default:
            return CharacterBoundaryBefore(reinterpret_cast<const unsigned char*>(bytes.data()), end,
                                           ResolveCodePage(codePage));
    }
}

// The units of whole characters into `out`, which holds bytes.size() + 1.
std::size_t DecodeChunk(std::string_view bytes, CodePage codePage, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (codePage) {
        case Utf8:
            return DecodeUtf8(in, bytes.size(), out);
        case Utf16LE:
        case Utf16BE:
        case Utf32LE:
        case Utf32BE:
            // Decoded from the start of their own storage.
            std::memcpy(out, in, bytes.size());
            return DecodeInPlace(out, 0, bytes.size(), codePage);
        default:
            return DecodeAnsiInto(in, bytes.size(), out, ResolveCodePage(codePage));
    }
}

// Read, transcode a chunk, write: the text never exists whole.
bool WriteDecodedStreamed(ReplacementFile& file, std::string_view bytes, CodePage codePage) {
    const std::size_t chunk = std::min(StreamChunkUnits, bytes.size());
    const std::unique_ptr<char16_t[]> units(new char16_t[chunk + 1]);
    const std::unique_ptr<char[]> buffer(new char[3 * (chunk + 1)]);
    while (!bytes.empty()) {
        std::size_t take = std::min(chunk, bytes.size());
        if (take < bytes.size()) take = ChunkEnd(bytes, take, codePage);
        const std::size_t count = DecodeChunk(bytes.substr(0, take), codePage, units.get());
        const char* end = EncodeUtf8({units.get(), count}, buffer.get());
        if (!file.Write({buffer.get(), static_cast<std::size_t>(end - buffer.get())})) return false;
        bytes.remove_prefix(take);
    }
    return true;
}

// Well-formed stretches straight from the raw bytes, the characters of the
// stray bytes encoded between them.
bool WriteMixedStreamed(ReplacementFile& file, std::string_view raw, CodePage strayPage) {
    std::string pending;
    bool ok = true;
    const auto flush = [&] {
        ok = ok && file.Write(pending);
        pending.clear();
    };
    ReadMixedUtf8(
        raw, strayPage,
        [&](std::string_view span) {
            if (span.size() < StreamChunkUnits / 16) {
                pending.append(span);
                if (pending.size() >= StreamChunkUnits) flush();
                return;
            }
            flush();
            ok = ok && file.Write(span);
        },
        [&](char16_t unit) {
            char bytes[3];
            pending.append(bytes, static_cast<std::size_t>(PutBmpUtf8(unit, bytes) - bytes));
            if (pending.size() >= StreamChunkUnits) flush();
        });
    flush();
    return ok;
}

}  // namespace

void FileContent::Free::operator()(char16_t* storage) const {
    std::free(storage);
}

FileContent::FileContent(CodePage codePage, std::size_t byteCount)
    : codePage_(codePage),
      storage_(NewUnits(byteCount / 2 + 1)),
      // The odd last byte of UTF-16LE is no character and is never placed.
      placed_(codePage == Utf16LE ? byteCount / 2 * 2 : byteCount) {
    AdviseHugePages(storage_.get(), byteCount / 2 + 1);
    PrefaultHugePages(RawBytes(), placed_);
}

char* FileContent::RawBytes() {
    return reinterpret_cast<char*>(storage_.get());
}

void FileContent::Shorten(std::size_t byteCount) {
    placed_ = std::min(placed_, byteCount);
}

std::string_view FileContent::Raw() const {
    return {reinterpret_cast<const char*>(storage_.get()), placed_};
}

bool FileContent::WriteUtf8(ReplacementFile& file) const {
    const std::string_view raw = Raw();
    // Well-formed UTF-8 comes back byte for byte. From the first ill-formed
    // sequence on, which becomes U+FFFD, the rest is decoded.
    if (strays_) return WriteMixedStreamed(file, raw, strays_->codePage);
    if (codePage_ == Utf8) {
        const std::size_t wellFormed = wellFormedPrefix_ ? *wellFormedPrefix_ : WellFormedUtf8Prefix(raw);
        return file.Write(raw.substr(0, wellFormed)) &&
               WriteDecodedStreamed(file, raw.substr(wellFormed), Utf8);
    }
    const CodePage page = ResolveCodePage(codePage_);
    if (const auto* table = SingleByteTable(page))
        return WriteSingleByteStreamed(file, raw, SingleByteToUtf8(*table));
    if (IsDoubleBytePage(page)) return WriteDoubleByteStreamed(file, raw, page);
    // UTF-16LE is its own text on a little-endian machine.
    if (codePage_ == Utf16LE && std::endian::native == std::endian::little)
        return WriteUtf8Streamed(file, {storage_.get(), placed_ / 2});
    return WriteDecodedStreamed(file, raw, codePage_);
}

bool WriteUtf8Streamed(ReplacementFile& file, std::u16string_view text) {
    // A code unit takes at most three bytes; a pair, four for two units. The
    // buffer is written before it is read: no need to clear it first.
    const std::size_t capacity = 3 * std::min(StreamChunkUnits, text.size());
    const std::unique_ptr<char[]> buffer(new char[capacity == 0 ? 1 : capacity]);
    while (!text.empty()) {
        std::size_t take = std::min(StreamChunkUnits, text.size());
        // Never split a surrogate pair between two chunks.
        if (take < text.size() && IsHighSurrogate(text[take - 1])) --take;
        const char* end = EncodeUtf8(text.substr(0, take), buffer.get());
        if (!file.Write({buffer.get(), static_cast<std::size_t>(end - buffer.get())})) return false;
        text.remove_prefix(take);
    }
    return true;
}

}  // namespace ondrel
