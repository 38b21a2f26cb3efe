#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CodePage.h"

namespace ondrel::fuzz {

// Every code page a file can be decoded as: the Unicode forms and the legacy
// Windows pages. SystemAnsi resolves through the locale of the run, so the legacy pages
// are named explicitly instead of through the locale.
inline constexpr CodePage AllCodePages[] = {
    Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, SystemAnsi, 874, 1250, 1251, 1252,
    1253, 1254,    1255,    1256,    1257,    1258,       932, 936,  949,  950,
};

// A finding: libFuzzer saves the input that got here.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

// Well-formed UTF-8 by the Unicode standard's table 3-7, written apart from
// the program's decoder so that both cannot share a mistake: no overlong
// form, no surrogate, nothing above U+10FFFF, nothing cut off.
inline bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length;
        char32_t cp;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto trail = static_cast<unsigned char>(bytes[i + k]);
            if ((trail & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (trail & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// A file name of its own for the process. The file exists only while one
// input goes through the reader or writer (see ScratchCleanup): libFuzzer
// ends the process without running exit handlers.
inline const std::string& ScratchFile() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/ondrel-fuzz-XXXXXX.srt";
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) Fail("cannot create a scratch file");
        ::close(fd);
        std::remove(pattern.c_str());
        return pattern;
    }();
    return path;
}

struct ScratchCleanup {
    ScratchCleanup() = default;
    ScratchCleanup(const ScratchCleanup&) = delete;
    ScratchCleanup& operator=(const ScratchCleanup&) = delete;
    ~ScratchCleanup() { std::remove(ScratchFile().c_str()); }
};

inline void WriteScratch(std::string_view bytes) {
    std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file) Fail("cannot write the scratch file");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        Fail("short write");
    std::fclose(file);
}

inline std::string ReadScratch() {
    std::FILE* file = std::fopen(ScratchFile().c_str(), "rb");
    if (!file) Fail("cannot read the scratch file");
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

}  // namespace ondrel::fuzz
