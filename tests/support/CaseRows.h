#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "unicode/CodePage.h"

namespace ondrel::test {

// Names each case of a table by its place; the row's own name is printed
// with it (PrintTo), so a failure says what the row shows.
inline constexpr auto RowNumber = [](const auto& info) { return "Row" + std::to_string(info.index); };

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
