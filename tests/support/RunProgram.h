#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ondrel::test {

// What the program gets as its environment unless a test says otherwise:
// Windows-1252 as the ANSI code page, and the sanitizer settings of the test
// run, so that a report in the program fails the test the same way.
std::vector<std::string> ProgramEnvironment();

struct RunOptions {
    std::string workingFolder;                   // empty: inherit
    std::vector<std::string> environment;        // the whole environment; empty: ProgramEnvironment()
    std::optional<unsigned> userId;              // run as this user (needs root)
    std::optional<unsigned> groupId;             // with this group (default: the user id's number)
    std::vector<unsigned> groups;                // and these supplementary groups
    std::optional<long long> addressSpaceLimit;  // RLIMIT_AS in bytes
    std::optional<long long> fileSizeLimit;      // RLIMIT_FSIZE in bytes, SIGXFSZ ignored
    int timeoutSeconds = 20;
};

struct RunResult {
    int exitStatus = -1;  // -1 when killed by a signal or timed out
    int signal = 0;
    bool timedOut = false;
    std::string out;
    std::string err;
};

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const RunOptions& options = {});

// The user id of "nobody", for tests that need permissions to bite.
std::optional<unsigned> UnprivilegedUser();

}  // namespace ondrel::test
