#include "main/Report.h"

#include <sys/stat.h>

#include "PathParts.h"
#include "Utf8.h"
#include "main/CommandLine.h"
#include "main/HiddenWindow.h"
#include "main/modAPI.h"
#include "processing/Globals.h"
#include "processing/ProcessFile.h"

namespace ondrel {
namespace {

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
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return "No such file.";
    if (S_ISDIR(info.st_mode)) return "A folder, not a file.";
    if (NameOf(path).starts_with('.')) return "A hidden file: not converted.";
    return nullptr;
}

}  // namespace

Report ReportOn(const std::string& argumentText) {
    const CommandLineRequest request = ParseCommandLine(argumentText);
    if (request.path.empty()) return {"ondrel: --report needs a FILE; see ondrel --help\n", 1};
    const std::string path = PathUsed(request.path);
    Report report{
        "File: " + (path.empty() ? request.path + " (the program's folder is not known)" : path) + "\n", 0};
    if (const char* reason = Skipped(path)) {
        report.text += std::string("Error: ") + reason + "\n";
        report.exitStatus = 1;
        return report;
    }
    HiddenWindow window;
    Outcome outcome;
    if (request.langCode) window.SetLangCode(*request.langCode);
    CommandLineMode = true;  // nobody watches a window: no pauses
    ProcessFile(window, outcome, path);
    report.text += std::string(SymbolName(window.symbol)) + ": " + TextToUtf8(window.statusText) + "\n";
    report.text += "Actions taken: " + TextToUtf8(window.infoText) + "\n";
    report.exitStatus = window.symbol == StatusSymbol::Error ? 1 : 0;
    return report;
}

}  // namespace ondrel
