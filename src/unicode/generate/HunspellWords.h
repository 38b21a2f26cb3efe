#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ondrel::generate {

// What a hunspell dictionary spells: the stems of its .dic file, and the
// strings its affix rules add. Strings are UTF-16, decoded from the
// encoding the .aff file names.
//
// Expanding every stem by its rules gives each inflected form instead; it
// was measured (docs/measurements.md) and chose pages no better, at forty
// times the time (Hungarian's rules make 400 million forms).
class HunspellWords {
public:
    // Exits with a message when the dictionary is missing or unreadable.
    HunspellWords(const std::string& folder, const std::string& name);

    const std::vector<std::u16string>& Stems() const { return stems_; }
    const std::vector<std::u16string>& Suffixes() const { return suffixes_; }
    const std::vector<std::u16string>& Prefixes() const { return prefixes_; }

private:
    std::vector<std::u16string> stems_, suffixes_, prefixes_;
};

}  // namespace ondrel::generate
