/*
 * Builds the help text and makes relative paths absolute against the current folder. The two
 * functions share no state and can be called in any order. The help is put together anew on each
 * call, with the version and the bug address filled in, while a path is resolved by plain joining,
 * without asking whether the file exists.
 */
#include "Usage.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "ProgramIdentity.h"

namespace ondrel {

// The text repeats rules kept elsewhere, such as the limit of ten warnings in Report.cpp and the
// five characters of a code, so change them together. When checking the width of a line, an
// escaped quote takes one column, not two.
std::string UsageText() {
    // At most 79 columns, for a terminal of 80.
    return "Usage: ondrel                       open the window; drop .srt files on it\n"
           "       ondrel FILE [/lang=CODE]     convert one file, silently\n"
           "       ondrel --report FILE... [/lang=CODE]\n"
           "                                    convert them and tell what was done\n"
           "       ondrel --window [FILE...]    open the window with the FILEs dropped\n"
           "       ondrel --help | --version\n"
           "\n"
           "Makes .srt subtitle files ready for upload to Facebook videos: each file is\n"
           "read in the encoding it has and written again as UTF-8 without byte-order\n"
           "mark, beside it as NAME.CODE.srt (CODE: five characters, default de_DE).\n"
           "Facebook takes a caption's language from that name: use one of its\n"
           "locales, ll_CC (en_US; Arabic is ar_AR, Latin American Spanish es_LA).\n"
           "\n"
           "  FILE        one path; one pair of double quotes around it is removed.\n"
           "              A relative path is the program folder's, not the current one.\n"
           "  /lang=CODE  the five characters after '=' name the output; \"overw\"\n"
           "              (any case, e.g. /lang=overwrite) replaces the input instead.\n"
           "  The arguments are joined with spaces into one text. Nothing is printed\n"
           "  and the exit status is always 0.\n"
           "\n"
           "  --report    the same conversion; then the path used and what the window\n"
           "              would show go to standard error, with warnings: a CODE that\n"
           "              is not a Facebook locale, and up to ten faults of the written\n"
           "              file's SRT structure, by line. With more than one FILE, each\n"
           "              argument is one FILE, /lang=CODE holds for all, and each\n"
           "              file gets a block of its own. Exit status 1 when a file is\n"
           "              missing or could not be converted, else 0 (warnings too).\n"
           "  --window    the window, as without arguments; relative FILEs are the\n"
           "              current folder's.\n"
           "  --help      this text.\n"
           "  --version   the version (" +
           VersionText() +
           ").\n"
           "Options count only as the first argument, spelled exactly so.\n"
           "See ondrel(1).\n"
           "\n"
           "Report bugs to: " +
           BugAddress + "\n";
}

// Nothing is normalised: "../a.srt" in "/home/u" gives "/home/u/../a.srt", and an empty path gives
// the folder with a slash at its end.
std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::vector<char> folder(4096);
    while (!::getcwd(folder.data(), folder.size())) {
        // ERANGE means the buffer is too small, so it doubles (4096, then 8192) and the call is
        // repeated. On any other error the path comes back still relative.
        if (errno != ERANGE) return path;
        folder.resize(folder.size() * 2);
    }
    std::string absolute(folder.data());
    // The root already ends in a slash; another would turn "a.srt" into "//a.srt".
    if (absolute != "/") absolute += '/';
    return absolute + path;
}

}  // namespace ondrel
