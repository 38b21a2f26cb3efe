/*
 * Turns a folder of message files into subtitle texts for tests. TextSet reads the folder once and
 * keeps the languages sorted, CasesOf cuts a language's messages into subtitle files, and CodeIn
 * picks the language code for reading a case, through OtherLanguage when it must be a foreign one.
 * Cases point into the list held by TextSet, and OtherLanguage finds a language by its address
 * there.
 */
#include "support/TextSet.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Utf8.h"

namespace ondrel::test {
namespace {

// Each cue lasts 1.5 s and starts 2 s after the one before, with a new minute at every twentieth:
// cue 1 runs from 00:10:12,000 to 00:10:13,500, cue 19 starts at 00:10:48, cue 20 at 00:11:10.
// Fields thus keep two digits without padding.
std::u16string Cue(std::size_t number, const std::string& line) {
    const std::string start =
        "00:" + std::to_string(10 + number / 20) + ":" + std::to_string(10 + number % 20 * 2) + ",000";
    const std::string end =
        "00:" + std::to_string(10 + number / 20) + ":" + std::to_string(11 + number % 20 * 2) + ",500";
    return Utf8ToText(std::to_string(number) + "\r\n" + start + " --> " + end + "\r\n" + line + "\r\n\r\n");
}

SetLanguage Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    SetLanguage language{path.stem().string(), {}, {}, 0, {}};
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] != '#') {
            language.messages.push_back(line);
            continue;
        }
        // A header line has the form "# page: 1251": the key starts after two characters and the
        // value two after the colon. Lines with '#' but no colon are plain remarks.
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = line.substr(2, colon - 2);
        const std::string value = line.substr(colon + 2);
        if (key == "code") language.code = value;
        if (key == "locale") language.locale = value;
        if (key == "page") language.codePage = std::stoi(value);
    }
    // At least 48 messages, so that every language yields one full subtitle besides its short
    // cues.
    if (language.code.empty() || language.locale.empty() || language.codePage == 0 ||
        language.messages.size() < ShortCues + CuesPerSubtitle)
        throw std::runtime_error("incomplete text set file " + path.string());
    return language;
}

}  // namespace

const std::vector<SetLanguage>& TextSet() {
    static const std::vector<SetLanguage> languages = [] {
        std::vector<SetLanguage> all;
        // Another set may be measured in its place.
        const char* folder = std::getenv("ONDREL_TEXT_SET_DIR");
        for (const auto& entry :
             std::filesystem::directory_iterator(folder && *folder ? folder : ONDREL_TEXT_SET_DIR))
            if (entry.path().extension() == ".txt") all.push_back(Read(entry.path()));
        // A directory is listed in no particular order; sorting keeps the cases and
        // OtherLanguage's choices the same on every machine.
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
        return all;
    }();
    return languages;
}

std::vector<SetCase> CasesOf(const SetLanguage& language) {
    std::vector<SetCase> cases;
    for (std::size_t i = 0; i < ShortCues; ++i)
        cases.push_back(
            {&language, language.tag + ".cue" + std::to_string(i + 1), Cue(1, language.messages[i])});
    // Messages that do not fill a whole subtitle are left out: of 100, the loop uses 8 to 47 and
    // 48 to 87.
    for (std::size_t first = ShortCues, n = 1; first + CuesPerSubtitle <= language.messages.size();
         first += CuesPerSubtitle, ++n) {
        std::u16string text;
        for (std::size_t i = 0; i < CuesPerSubtitle; ++i) text += Cue(i + 1, language.messages[first + i]);
        cases.push_back({&language, language.tag + ".subtitle" + std::to_string(n), text});
    }
    return cases;
}

const SetLanguage& OtherLanguage(const SetLanguage& language, std::size_t index) {
    const auto& all = TextSet();
    // Works only for an element of TextSet() itself, not for a copy.
    const std::size_t self = static_cast<std::size_t>(&language - all.data());
    // The step lies between 1 and size - 1, so it never leads back to the language itself; this
    // needs two languages or more. With 11 languages and self 2, index 0 steps 3 to language 5,
    // index 1 steps 10 to language 1.
    const std::size_t step = 1 + (index * 7 + self) % (all.size() - 1);
    return all[(self + step) % all.size()];
}

std::string CodeIn(const SetSituation& situation, const SetLanguage& language, std::size_t index) {
    switch (situation.code) {
        case SetSituation::None:
            return "(None)";
        case SetSituation::Own:
            return language.code;
        case SetSituation::Other:
            break;
    }
    return OtherLanguage(language, index).code;
}

}  // namespace ondrel::test
