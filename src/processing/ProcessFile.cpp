#include "ProcessFile.h"

#include <chrono>
#include <new>
#include <optional>
#include <utility>

#include "AsciiCase.h"
#include "FileContent.h"
#include "Folder.h"
#include "Globals.h"
#include "LanguageCode.h"
#include "PathParts.h"
#include "Utf8Text.h"
#include "modUnicode.h"

namespace ondrel {
namespace {

constexpr std::u16string_view NoActions = u"None.";

// Gives the user time to see the busy look; the command line has nobody to
// watch it.
void PauseForProgress(StatusDisplay& display) {
    if (!CommandLineMode && ProgressDelay > 0) display.Pause(std::chrono::milliseconds(ProgressDelay));
}

bool HasSrtExtension(const std::string& path) {
    // The last four bytes are ".srt" exactly when the last four characters are.
    const std::string tail = path.size() > 4 ? path.substr(path.size() - 4) : path;
    std::string lower = tail;
    for (char& c : lower) c = AsciiLower(c);
    return lower == ".srt";
}

// Every path here has passed the extension test, so it ends in ".srt".
std::string WithoutExtension(const std::string& path) {
    return path.substr(0, path.size() >= 4 ? path.size() - 4 : 0);
}

std::string SuffixFor(std::u16string_view langCode) {
    std::string suffix = ".";
    suffix += TextToUtf8(langCode);
    suffix += ".srt";
    return suffix;
}

// A code holding a folder separator or NUL would put the output somewhere
// other than beside the input.
bool StaysInFolder(std::u16string_view langCode) {
    return langCode.find_first_of(std::u16string_view(u"/\0", 2)) == std::u16string_view::npos;
}

std::u16string Shown(const std::string& name) {
    return Utf8ToText(name);
}

}  // namespace

OutputName OutputPathFor(const std::string& path, std::u16string_view langCode) {
    if (!IsCompleteLangCode(langCode)) return {path, false};
    const std::string suffix = SuffixFor(langCode);
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return {path, false};
    return {WithoutExtension(path) + suffix, true};
}

std::string StrayReadingNote(const StrayReading& strays) {
    std::string note = "Read as UTF-8 with " + std::to_string(strays.byteCount) + " stray byte" +
                       (strays.byteCount == 1 ? "" : "s") + " read in Windows-" +
                       std::to_string(strays.codePage) + " (line" +
                       (strays.lines.size() == 1 && !strays.moreLines ? "" : "s") + " ";
    for (std::size_t i = 0; i < strays.lines.size(); ++i)
        note += (i == 0 ? "" : ", ") + std::to_string(strays.lines[i]);
    if (strays.moreLines) note += " and more";
    return note + ")";
}

std::u16string BuildReport(const Outcome& outcome, std::u16string_view langCode) {
    std::u16string report(NoActions);
    if (outcome.ConvertedToUTF8) {
        report = u"Converted file to UTF-8";
        report += outcome.RenamedFile || outcome.RemovedBOM ? u", " : u".";
    }
    if (outcome.RemovedBOM) {
        if (outcome.ConvertedToUTF8)
            report += u"r";
        else
            report = u"R";
        report += u"emoved Byte Order Mark";
        report += outcome.RenamedFile ? u", and " : u".";
    }
    if (outcome.RenamedFile) {
        if (outcome.RemovedBOM || outcome.ConvertedToUTF8)
            report += u"a";
        else
            report = u"A";
        report += u"dded \"";
        report += langCode;
        report += u"\" language code to filename.";
    }
    if (outcome.Overwritten) report += u" The original file has been overwritten.";
    return report;
}

void ConvertFile(StatusDisplay& display, Outcome& outcome, const std::string& path) {
    outcome.ConvertedToUTF8 = false;
    outcome.RenamedFile = false;
    outcome.Overwritten = false;
    outcome.RemovedBOM = false;
    outcome.ReadFailed = false;
    outcome.ReadingNote.clear();
    WriteError = false;

    // The language code helps to pick the legacy code page of a file in
    // another language than the user's.
    const std::u16string langCode = display.LangCode();
    CodePage codePage = AutoDetect;
    bool markFound = false;
    std::optional<FileContent> content;
    // Held open before the input is read: the output goes into the folder
    // the input was read from, whatever is put under its name meanwhile.
    const Folder folder = Folder::Of(path);
    try {
        content = ReadTextFile(folder, NameOf(path), codePage, AutoDetect, markFound, langCode);
    } catch (const std::bad_alloc&) {
        // Too large for the memory there is: a file that cannot be read.
        content.reset();
    }
    if (!content) {
        outcome.ReadFailed = true;
        outcome.StatusOutFile = NameOf(path);
        return;
    }
    if (markFound) outcome.RemovedBOM = true;
    // Stray legacy bytes in UTF-8 change the file's bytes as a conversion does.
    const bool converted = codePage != Utf8 || content->Strays();
    if (converted) {
        outcome.ConvertedToUTF8 = true;
        outcome.RemovedBOM = true;
    }
    if (content->Strays()) outcome.ReadingNote = StrayReadingNote(*content->Strays());

    const OutputName output = OutputPathFor(path, langCode);
    // Built from the input's name, so that a code with a separator in it
    // still names the file that could not be written.
    const std::string inputName = NameOf(path);
    outcome.StatusOutFile = output.renamed ? WithoutExtension(inputName) + SuffixFor(langCode) : inputName;

    if (!output.renamed && !markFound && !converted) return;

    if (output.renamed && !StaysInFolder(langCode)) {
        WriteError = true;
    } else {
        try {
            // The output is no more open to others than its input.
            WriteTextFile(folder, NameOf(output.path), std::move(*content));
        } catch (const std::bad_alloc&) {
            // The replacement has removed what it had written.
            WriteError = true;
        }
    }
    PauseForProgress(display);
    if (WriteError) return;
    if (output.renamed)
        outcome.RenamedFile = true;
    else
        outcome.Overwritten = true;
}

void ProcessFile(StatusDisplay& display, Outcome& outcome, const std::string& path) {
    display.StopRevertTimer();
    display.SetStatusText(u"Analyzing file...");
    display.ShowSymbol(StatusSymbol::Busy);
    display.Repaint();
    PauseForProgress(display);

    if (!HasSrtExtension(path)) {
        display.SetStatusText(u"Not a valid .srt subtitle file.");
        display.ShowSymbol(StatusSymbol::Error);
        display.StartRevertTimer();
        return;
    }

    display.SetStatusText(u"Processing file...");
    display.Repaint();
    ConvertFile(display, outcome, path);

    if (outcome.ReadFailed) {
        display.SetStatusTextNaming(u"Couldn't read input file ", Shown(outcome.StatusOutFile), u".");
        display.ShowSymbol(StatusSymbol::Error);
        display.SetInfoText(u"None. (Couldn't read input file.)");
    } else if (WriteError) {
        display.SetStatusTextNaming(u"Couldn't write output file ", Shown(outcome.StatusOutFile), u".");
        display.ShowSymbol(StatusSymbol::Error);
        display.SetInfoText(
            u"None. (Couldn't write output file. Make sure you have write permissions to the folder "
            u"from where you dragged the source file.)");
    } else {
        display.SetInfoText(BuildReport(outcome, display.LangCode()));
        display.ShowSymbol(StatusSymbol::Success);
        const bool changed = display.InfoText() != NoActions;
        display.SetStatusTextNaming(
            u"File ", Shown(outcome.StatusOutFile),
            std::u16string(u" is ") + (changed ? u"now " : u"") + u"ready for upload.");
        display.Repaint();
    }
    display.StartRevertTimer();
}

}  // namespace ondrel
