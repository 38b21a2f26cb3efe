#pragma once

#include <string>

#include "FileContent.h"
#include "StatusDisplay.h"

namespace ondrel {

// What the last conversion did; read back to build the report.
struct Outcome {
    bool ConvertedToUTF8 = false;
    bool RemovedBOM = false;
    bool RenamedFile = false;
    bool Overwritten = false;
    // Bare name of the output file of the last conversion.
    std::string StatusOutFile;
    // The input could not be opened or read; nothing was written.
    bool ReadFailed = false;
    // How UTF-8 with stray legacy bytes was read, for a person: "Read as
    // UTF-8 with 1 stray byte read in Windows-1252 (line 9)"; empty for
    // any other file.
    std::string ReadingNote;
};

// Takes one file through the status display, the conversion and the report.
// Paths are the file system's bytes, never re-encoded.
void ProcessFile(StatusDisplay& display, Outcome& outcome, const std::string& path);

// Reads the file, names the output after the language code and writes it as
// UTF-8 without byte-order mark, unless nothing would change.
void ConvertFile(StatusDisplay& display, Outcome& outcome, const std::string& path);

// The output path for an input path and language code, and whether it is a
// new name. Only a code of exactly five code units renames.
struct OutputName {
    std::string path;
    bool renamed;
};
OutputName OutputPathFor(const std::string& path, std::u16string_view langCode);

// The note on UTF-8 read with stray bytes of a legacy page.
std::string StrayReadingNote(const StrayReading& strays);

// The report sentence for the outcome of a conversion.
std::u16string BuildReport(const Outcome& outcome, std::u16string_view langCode);

}  // namespace ondrel
