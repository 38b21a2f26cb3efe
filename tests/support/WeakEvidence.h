#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CodePage.h"

namespace ondrel::test {

// A legacy page and a session whose page it is.
struct PageSession {
    CodePage codePage;
    const char* locale;
};
const std::vector<PageSession>& PageSessions();

// Content that no page reads as a language: every byte or pair of the page
// in order, as dumps and in rows, letter lists, random bytes and random
// letters of the page. Its own session must keep its page for each.
struct WeakCase {
    std::string name;
    std::string bytes;
};

// The dumps and lists of a page.
std::vector<WeakCase> DumpsAndLists(CodePage codePage);
// `count` random inputs of lengths 4 to 1024, the same for the same seed.
std::vector<WeakCase> RandomInputs(CodePage codePage, std::size_t count, std::uint32_t seed);

}  // namespace ondrel::test
