#pragma once

#include <string>

namespace ondrel {

// What `--report FILE [/lang=CODE]` tells a person at a terminal: the path
// really used, then what the window would show for the file (the status
// symbol's name with the status text, and the report of actions taken).
struct Report {
    std::string text;  // lines, each ending in '\n'
    int exitStatus;    // 1 for the error symbol or no file to convert
};

// Converts the file that `argumentText` names, as the command line does, and
// describes the outcome. A relative path is the program folder's.
Report ReportOn(const std::string& argumentText);

}  // namespace ondrel
