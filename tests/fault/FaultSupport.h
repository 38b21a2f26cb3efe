#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ondrel::test {

// The built program, run on absolute paths.
inline const std::string Program = ONDREL_EXECUTABLE;

// A run that the test may interrupt. Output goes to a pipe read on waiting.
class ProgramRun {
public:
    // `extraEnvironment` is added to the usual environment of a run.
    explicit ProgramRun(const std::string& argumentText, const std::vector<std::string>& extraEnvironment = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    void Kill();
    void Signal(int signal);
    // Whether it holds a file open for writing in `folder` that has no name
    // (an O_TMPFILE file), or a named temporary file of ours there.
    bool IsWritingInto(const std::filesystem::path& folder) const;
    // Waits at most `timeoutSeconds`, then kills. Returns false on timeout.
    bool Wait(int timeoutSeconds = 20);

    int exitStatus = -1;  // -1 when ended by a signal
    int signal = 0;
    // The child's peak resident memory. Linux counts the test process's own
    // peak in it (the child starts as its copy): compare with
    // ResidentBaselineKiB(), not with a fixed figure.
    long maxResidentKiB = 0;
    double seconds = 0;  // from start to end
    std::string err;     // what it wrote to standard error

private:
    pid_t pid_ = -1;
    int errPipe_ = -1;
    double started_ = 0;
};

// The peak resident memory of a run that does nothing (its file is missing),
// started from this test process as it is now.
long ResidentBaselineKiB();

// What makes a run refuse a call as some file systems do, through the
// refusal shim: "fchmod" (EPERM), "tmpfile" (O_TMPFILE: EOPNOTSUPP), or both
// separated by a comma. Environment entries for ProgramRun.
std::vector<std::string> Refusing(const std::string& calls);

// The name a temporary file for `target` has: ".<target>.ondrel-XXXXXX.tmp".
bool IsTemporaryFor(const std::string& name, const std::string& target);

// Names in the folder that look like a temporary file of this program.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder);

double SecondsNow();

// A whole file's bytes in one read; empty when it cannot be opened.
std::string ReadWhole(const std::filesystem::path& path);

}  // namespace ondrel::test
