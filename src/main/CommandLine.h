#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondrel {

// The program's arguments as one text, joined with single spaces, quotes
// kept as typed.
std::string ArgumentText(int argc, char** argv);

// Removes leading and trailing spaces only; tabs and other white space stay.
std::string_view TrimSpaces(std::string_view text);

struct CommandLineRequest {
    std::string path;                        // as typed, one pair of quotes removed
    std::optional<std::u16string> langCode;  // when "/lang=" was given
};

// Splits "path /lang=xx_XX" (the switch in any letter case, anywhere in the
// text): the code is the five characters after the equals sign as typed, or
// "(None)" when they read "overw" in any case.
CommandLineRequest ParseCommandLine(std::string_view argumentText);

}  // namespace ondrel
