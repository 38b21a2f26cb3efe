#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "CodePage.h"

namespace ondrel::test {

// Names each case after its row's own name, so that a failure says what the
// row shows and inserting a row renames nothing: letters and digits kept,
// every other run of characters one underscore.
inline std::string SanitizedName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep)
            out.push_back(c);
        else if (!out.empty() && out.back() != '_')
            out.push_back('_');
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? std::string("Empty") : out;
}
inline constexpr auto RowName = [](const auto& info) { return SanitizedName(info.param.name); };

// For rows that are named by their input text: texts that differ only in
// what the name leaves out (spaces, quotes) stay apart by a short hash of
// the whole text, which no other row's insertion changes.
inline std::string TextRowName(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string tag;
    for (int shift = 28; shift >= 16; shift -= 4) tag.push_back(Hex[(hash >> shift) & 0xF]);
    return SanitizedName(text) + "_" + tag;
}

// Bytes in a code page and the text they stand for.
struct DecodeRow {
    const char* name;
    CodePage codePage;
    std::string bytes;
    std::u16string text;
};

struct EncodeRow {
    const char* name;
    CodePage codePage;
    std::u16string text;
    std::string bytes;
};

inline void PrintTo(const DecodeRow& row, std::ostream* os) {
    *os << row.name;
}
inline void PrintTo(const EncodeRow& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace ondrel::test
