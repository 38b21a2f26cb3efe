#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace ondrel::test {

// What the program gets as its environment unless a test says otherwise:
// Windows-1252 as the ANSI code page, and the sanitizer settings of the test
// run, so that a report in the program fails the test the same way. An entry
// of `replacing` takes the place of one of the same name, or is added.
std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& replacing = {});

struct RunOptions {
    std::string workingFolder;                   // empty: inherit
    std::vector<std::string> environment;        // the whole environment; empty: ProgramEnvironment()
    std::optional<unsigned> userId;              // run as this user (needs root)
    std::optional<unsigned> groupId;             // with this group (default: the user id's number)
    std::vector<unsigned> groups;                // and these supplementary groups
    std::optional<long long> addressSpaceLimit;  // RLIMIT_AS in bytes
    std::optional<long long> fileSizeLimit;      // RLIMIT_FSIZE in bytes, SIGXFSZ ignored
    int timeoutSeconds = 20;                     // from the start of waiting; then it is killed
};

struct RunResult {
    int exitStatus = -1;  // -1 when killed by a signal or timed out
    int signal = 0;
    bool timedOut = false;
    std::string out;
    std::string err;
    // The child's peak resident memory. Linux counts the test process's own
    // peak in it (the child starts as its copy): compare it with a run that
    // does nothing, not with a fixed figure.
    long maxResidentKiB = 0;
    double seconds = 0;  // from start to end
};

// A run of a program that the test may signal while it goes on. What it
// writes to standard output and error is collected while waiting.
class ProgramRun {
public:
    ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
               const RunOptions& options = {});
    // A run not waited for is killed.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    void Signal(int signal);
    void Kill();
    // The child's process id while it runs, else -1.
    pid_t Id() const { return pid_; }
    // Until it ends, or kills it after the options' timeout.
    const RunResult& Wait();

private:
    pid_t pid_ = -1;
    int outPipe_ = -1;
    int errPipe_ = -1;
    int timeoutSeconds_;
    double started_ = 0;
    RunResult result_;
};

// Runs the program to its end.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const RunOptions& options = {});

// The user id of "nobody", for tests that need permissions to bite.
std::optional<unsigned> UnprivilegedUser();

}  // namespace ondrel::test
