#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ondrel::test {

// "EF BB BF 41" -> the four bytes.
inline std::string Hex(const std::string& text) {
    std::string bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    return bytes;
}

// The other way: bytes shown as "EF BB BF 41", for messages that compare bytes.
inline std::string HexDump(const std::string& bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        if (!text.empty()) text += ' ';
        text += Digits[static_cast<unsigned char>(c) >> 4];
        text += Digits[static_cast<unsigned char>(c) & 0xF];
    }
    return text;
}

// A whole file's bytes, empty when it cannot be read. Read from the one file
// opened, so that a file renamed over the name meanwhile is not mixed in.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One subtitle block with letters outside ASCII, in Windows-1252 and UTF-8.
inline const std::string SampleAnsi =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xFC\xDF"
    "e\r\n";
inline const std::string SampleUtf8 =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\xC3\xBC\xC3\x9F"
    "e\r\n";

// Every entry of a folder by name, sorted: a file with its bytes, a folder
// with a trailing '/', links and special files marked as such.
using Contents = std::vector<std::pair<std::string, std::string>>;

inline Contents ContentsOf(const std::filesystem::path& folder) {
    Contents entries;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_symlink())
            entries.emplace_back(name, "<link>");
        else if (e.is_directory())
            entries.emplace_back(name + "/", "");
        else if (e.is_regular_file())
            entries.emplace_back(name, ReadBytes(e.path()));
        else
            entries.emplace_back(name, "<special>");
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ondrel-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    test::Contents Contents() const { return ContentsOf(path_); }

private:
    std::filesystem::path path_;
};

}  // namespace ondrel::test
