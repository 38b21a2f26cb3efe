#include "Report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "AsciiCase.h"
#include "CommandLine.h"
#include "FacebookLocale.h"
#include "Globals.h"
#include "HiddenWindow.h"
#include "PathParts.h"
#include "ProcessFile.h"
#include "SrtStructure.h"
#include "Utf8Text.h"
#include "modAPI.h"
#include "modUnicode.h"

namespace ondrel {
namespace {

// Enough to see what is wrong with a file; a broken one could give a
// warning per line.
constexpr std::size_t MostStructureWarnings = 10;

// The names the window gives its status pictures.
const char* SymbolName(StatusSymbol symbol) {
    switch (symbol) {
        case StatusSymbol::Idle:
            return "Ready";
        case StatusSymbol::Busy:
            return "Busy";
        case StatusSymbol::Success:
            return "Done";
        case StatusSymbol::Error:
            break;
    }
    return "Error";
}

// Empty for a relative path where the program folder is not known.
std::string PathUsed(const std::string& path) {
    if (path.starts_with('/')) return path;
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {};
    return folder == "/" ? "/" + path : folder + "/" + path;
}

// Why the command line would skip the path without converting anything.
const char* Skipped(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a dangling link counts as missing and a link to a folder as
    // a folder.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return "No such file.";
    if (S_ISDIR(info.st_mode)) return "A folder, not a file.";
    if (NameOf(path).starts_with('.')) return "A hidden file: not converted.";
    return nullptr;
}

// A file's bytes, or none where it cannot be read. Plain reads: the
// command line carries no iostreams (they bring in the locale machinery).
std::optional<std::string> ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            if (n < 0) return std::nullopt;
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Typed text shown on a terminal: its control characters as '?'.
std::string Printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

// The path used, or the one given where the program's folder is not known.
std::string FileLine(const std::string& path, const std::string& given) {
    return "File: " + (path.empty() ? given + " (the program's folder is not known)" : path) + "\n";
}

std::string StatusLines(const HiddenWindow& window) {
    return std::string(SymbolName(window.symbol)) + ": " + TextToUtf8(window.statusText) + "\n" +
           "Actions taken: " + TextToUtf8(window.infoText) + "\n";
}

// Which legacy page the file is read in, and why; nothing for a file with a
// mark or in UTF-8, or one that cannot be read.
std::string LegacyReadingLine(const std::string& path, std::u16string_view langCode) {
    const std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) return {};
    const std::optional<std::string> line = DescribeLegacyReading(*bytes, langCode);
    return line ? *line + "\n" : std::string();
}

// The file is named with the code all the same.
std::string LocaleLine(std::u16string_view langCode) {
    const std::string warning = LocaleWarningText(langCode);
    return warning.empty() ? std::string() : "Warning: " + Printable(warning) + "\n";
}

// What an upload would trip on in the text as it was written.
std::string StructureLines(const std::string& outputPath) {
    const std::optional<std::string> text = ReadWhole(outputPath);
    if (!text) return "Warning: the written file could not be read to check it\n";
    const StructureCheck check = CheckSrtStructure(*text, MostStructureWarnings);
    std::string lines;
    for (const StructureWarning& warning : check.warnings) {
        lines += "Warning: ";
        if (warning.line > 0) lines += "line " + std::to_string(warning.line) + ": ";
        lines += warning.text + "\n";
    }
    if (check.notShown > 0) lines += "(" + std::to_string(check.notShown) + " more warnings not shown)\n";
    return lines;
}

bool IsLangArgument(std::string_view argument) {
    constexpr std::string_view Switch = "/lang=";
    if (argument.size() < Switch.size()) return false;
    for (std::size_t i = 0; i < Switch.size(); ++i)
        if (AsciiLower(argument[i]) != Switch[i]) return false;
    return true;
}

std::string Joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
    return text;
}

}  // namespace

Report ReportOn(const std::string& argumentText) {
    const CommandLineRequest request = ParseCommandLine(argumentText);
    if (request.path.empty()) return {"ondrel: --report needs a FILE; see ondrel --help\n", 1};
    const std::string path = PathUsed(request.path);
    Report report{FileLine(path, request.path), 0};
    if (const char* reason = Skipped(path)) {
        report.text += std::string("Error: ") + reason + "\n";
        report.exitStatus = 1;
        return report;
    }
    HiddenWindow window;
    Outcome outcome;
    if (request.langCode) window.SetLangCode(*request.langCode);
    // Read before the conversion, which may replace the file.
    const std::string readAs = LegacyReadingLine(path, window.langCode);
    CommandLineMode = true;  // nobody watches a window: no pauses
    ProcessFile(window, outcome, path);
    report.text += StatusLines(window);
    if (window.symbol == StatusSymbol::Error) {
        report.exitStatus = 1;
        return report;
    }
    report.text += readAs;
    if (!outcome.ReadingNote.empty()) report.text += outcome.ReadingNote + "\n";
    report.text += LocaleLine(window.langCode);
    report.text += StructureLines(FolderOf(path) + "/" + outcome.StatusOutFile);
    return report;
}

Report ReportOnArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    const std::string* langArgument = nullptr;
    for (const std::string& argument : arguments) {
        if (IsLangArgument(argument)) {
            // The first one, as the command line takes it.
            if (!langArgument) langArgument = &argument;
        } else if (!TrimSpaces(argument).empty()) {
            files.push_back(argument);
        }
    }
    if (files.size() < 2) return ReportOn(Joined(arguments));
    Report all{"", 0};
    for (const std::string& file : files) {
        const Report one = ReportOn(langArgument ? file + " " + *langArgument : file);
        if (!all.text.empty()) all.text += "\n";
        all.text += one.text;
        if (one.exitStatus != 0) all.exitStatus = 1;
    }
    return all;
}

}  // namespace ondrel
