/*
 * Reads a hunspell dictionary into lists of UTF-16 strings as the object is constructed. The .aff
 * file is read first because it names the encoding of both files; its lines stay raw bytes until
 * the whole file has been searched for that name and a converter is open. The same converter then
 * decodes the affix rules and the stems of the .dic file. A missing file or an encoding ICU does
 * not know ends the program with status 1.
 */
#include "HunspellWords.h"

#include <unicode/ucnv.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ondrel::generate {
namespace {

std::u16string Decode(UConverter* converter, const std::string& bytes) {
    std::vector<UChar> buffer(bytes.size() * 2 + 4);
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t n = ucnv_toUChars(converter, buffer.data(), static_cast<std::int32_t>(buffer.size()),
                                         bytes.data(), static_cast<std::int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(n));
}

// The fields of a line, split at white space.
std::vector<std::u16string> Fields(const std::u16string& line) {
    std::vector<std::u16string> fields;
    std::u16string field;
    for (const char16_t c : line) {
        if (c == u' ' || c == u'\t' || c == u'\r') {
            if (!field.empty()) fields.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is emptied before the next
            // field.
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    if (!field.empty()) fields.push_back(std::move(field));
    return fields;
}

bool Is(const std::u16string& field, const char* keyword) {
    return field == std::u16string(keyword, keyword + std::char_traits<char>::length(keyword));
}

}  // namespace

HunspellWords::HunspellWords(const std::string& folder, const std::string& name) {
    const std::string affPath = folder + "/" + name + ".aff", dicPath = folder + "/" + name + ".dic";
    std::ifstream aff(affPath, std::ios::binary), dic(dicPath, std::ios::binary);
    if (!aff || !dic) {
        std::fprintf(stderr, "missing dictionary %s (see tools/setup.sh)\n", dicPath.c_str());
        std::exit(1);
    }
    std::vector<std::string> affLines;
    std::string charset = "ISO-8859-1";
    for (std::string line; std::getline(aff, line);) {
        // A UTF-8 byte order mark would keep a SET on the first line from being found at position
        // 0.
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.rfind("SET", 0) == 0) std::istringstream(line.substr(3)) >> charset;
        affLines.push_back(line);
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(charset.c_str(), &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "%s: unknown encoding %s\n", name.c_str(), charset.c_str());
        std::exit(1);
    }
    // "SFX flag strip add[/flags] condition": the string added.
    for (const std::string& raw : affLines) {
        const std::vector<std::u16string> f = Fields(Decode(converter, raw));
        // A header such as "SFX B Y 12" has four fields and is passed over; a rule has at least
        // five.
        if (f.size() < 5 || !(Is(f[0], "SFX") || Is(f[0], "PFX"))) continue;
        // "SFX B y ies/S y" gives "ies"; without a slash, find() returns npos and the whole field
        // is kept. A "0" stands for adding nothing.
        const std::u16string add = f[3].substr(0, f[3].find(u'/'));
        if (add.empty() || Is(add, "0")) continue;
        (Is(f[0], "SFX") ? suffixes_ : prefixes_).push_back(add);
    }
    // "word/flags", then morphological fields; the first line is the count.
    std::string line;
    std::getline(dic, line);
    while (std::getline(dic, line)) {
        // Cut as bytes, before decoding: "word/AB" leaves "word", and the carriage return of a
        // CRLF line goes too.
        const std::size_t end = line.find_first_of("/\t \r");
        if (end != std::string::npos) line.resize(end);
        if (!line.empty()) stems_.push_back(Decode(converter, line));
    }
    ucnv_close(converter);
}

}  // namespace ondrel::generate
