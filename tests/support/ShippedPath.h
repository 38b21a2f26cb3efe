#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "CodePage.h"

namespace ondrel::test {

// A file as the program reads it (ReadTextFile) and what it writes of it
// (WriteTextFile): the UTF-8 bytes of a copy in a folder of its own.
struct ShippedReading {
    CodePage codePage;
    bool markFound;
    std::string utf8;
};
std::optional<ShippedReading> ReadAsShipped(const std::filesystem::path& input,
                                            CodePage requested = AutoDetect,
                                            std::u16string_view langCode = {});

}  // namespace ondrel::test
