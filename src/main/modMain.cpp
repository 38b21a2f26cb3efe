#include "modMain.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "Globals.h"
#include "HiddenWindow.h"
#include "ProcessFile.h"
#include "ProgramIdentity.h"
#include "Report.h"
#include "Usage.h"
#include "WindowProgram.h"
#include "modAPI.h"

namespace ondrel {

void RunCommandLine(const std::string& argumentText) {
    HiddenWindow window;
    Outcome outcome;
    const CommandLineRequest request = ParseCommandLine(argumentText);
    if (request.langCode) window.SetLangCode(*request.langCode);
    // Relative paths on the command line are the program folder's, whatever
    // folder the program was started from. An absolute one needs no folder,
    // and finding it is a good part of a short run's start-up. Where the
    // program folder cannot be found or entered, a relative path names no
    // file: it is never looked up in the folder the program was started in.
    const bool found = request.path.starts_with('/') || ChangeCurrentFolder(ProgramFolder());
    if (found && FileExists(request.path)) ProcessFile(window, outcome, request.path);
    // Ends at once: nothing is left to run, and the caller learns nothing.
    ::_exit(0);
}

namespace {

// Standard output that cannot take the text (a full disk, a failing device)
// is a failure the caller must see.
int Print(const std::string& text, const char* what) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "ondrel: cannot write %s: %s\n", what, std::strerror(error));
        return 1;
    }
    return 0;
}

}  // namespace

int Main(int argc, char** argv) {
    // A file-size limit must fail the write, not kill the process half-way.
    std::signal(SIGXFSZ, SIG_IGN);

    // Options, only as the first argument and spelled exactly so; every
    // other argument text is the command line as it always was.
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help") return Print(UsageText(), "the help text");
    if (first == "--version") return Print("ondrel " + VersionText() + "\n", "the version");
    if (first == "--report") {
        const Report report = ReportOnArguments(std::vector<std::string>(argv + 2, argv + argc));
        std::fputs(report.text.c_str(), stderr);
        return report.exitStatus;
    }
    if (first == "--window") {
        // Named against the folder the user is in, before start-up leaves it.
        std::vector<std::string> files;
        for (int i = 2; i < argc; ++i) files.push_back(AbsolutePath(argv[i]));
        const std::string programFolder = ProgramFolder();
        ChangeCurrentFolder(programFolder);
        return RunWindowProgram(programFolder, files);
    }

    const std::string argumentText = ArgumentText(argc, argv);
    if (!TrimSpaces(argumentText).empty()) CommandLineMode = true;

    // The window program sets its progress pause and controls up in its
    // own process: here they serve the command line only.
    if (CommandLineMode) {
        ProgressDelay = 140;
        InitControlLibrary();
        RunCommandLine(argumentText);
    }
    const std::string programFolder = ProgramFolder();
    ChangeCurrentFolder(programFolder);
    return RunWindowProgram(programFolder);
}

}  // namespace ondrel
