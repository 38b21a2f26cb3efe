#pragma once

#include <string>
#include <vector>

namespace ondrel {

// What `--report FILE... [/lang=CODE]` tells a person at a terminal, one
// block for each file: the path really used, then what the window would
// show for the file (the status symbol's name with the status text, and the
// report of actions taken), then warnings on what an upload to Facebook
// would trip on.
struct Report {
    std::string text;  // lines, each ending in '\n'
    int exitStatus;    // 1 for the error symbol or no file to convert
};

// Converts the file that `argumentText` names, as the command line does, and
// describes the outcome. A relative path is the program folder's.
Report ReportOn(const std::string& argumentText);

// The arguments after `--report`. With one FILE they are read as the
// command line reads its arguments, joined into one text; with more, each
// argument is one FILE, and a "/lang=CODE" among them holds for all. Blocks
// are parted by an empty line; the status is 1 when any file failed.
Report ReportOnArguments(const std::vector<std::string>& arguments);

}  // namespace ondrel
