#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "unicode/CodePage.h"

namespace ondrel::test {

// Names each case of a table by its place; the row's own name is printed
// with it (PrintTo), so a failure says what the row shows.
inline constexpr auto RowNumber = [](const auto& info) { return "Row" + std::to_string(info.index); };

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
    return out;
}
inline constexpr auto RowName = [](const auto& info) { return SanitizedName(info.param.name); };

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
