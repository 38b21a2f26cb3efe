#include "main/modMain.h"

#include <unistd.h>

#include <csignal>

#include "main/CommandLine.h"
#include "main/HiddenWindow.h"
#include "main/WindowModule.h"
#include "main/modAPI.h"
#include "processing/Globals.h"
#include "processing/ProcessFile.h"

namespace ondrel {

void RunCommandLine(const std::string& argumentText) {
    HiddenWindow window;
    Outcome outcome;
    const CommandLineRequest request = ParseCommandLine(argumentText);
    if (request.langCode) window.SetLangCode(*request.langCode);
    if (FileExists(request.path)) ProcessFile(window, outcome, request.path);
    // Ends at once: nothing is left to run, and the caller learns nothing.
    ::_exit(0);
}

int Main(int argc, char** argv) {
    // A file-size limit must fail the write, not kill the process half-way.
    std::signal(SIGXFSZ, SIG_IGN);

    ProgressDelay = 140;
    InitControlLibrary();
    const std::string argumentText = ArgumentText(argc, argv);
    if (!TrimSpaces(argumentText).empty()) CommandLineMode = true;

    // Relative paths on the command line are the program folder's, whatever
    // folder the program was started from.
    const std::string programFolder = ProgramFolder();
    ChangeCurrentFolder(programFolder);

    if (CommandLineMode) RunCommandLine(argumentText);
    return RunWindowModule(programFolder, argc, argv);
}

}  // namespace ondrel
