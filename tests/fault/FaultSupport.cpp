/*
 * Builds the options for runs under the refusal shim and observes from outside what a run does:
 * its descriptors, its temporary files, what a user may read. Refusing passes its setting through
 * Shimmed, which adds the LD_PRELOAD entry; ProgramFor looks for that entry, so the options must
 * be complete before the program is chosen.
 */
#include "fault/FaultSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace ondrel::test {

namespace fs = std::filesystem;

double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool IsWritingInto(const ProgramRun& run, const fs::path& folder) {
    if (run.Id() <= 0) return false;
    if (!TemporaryFiles(folder).empty()) return true;
    std::error_code ignored;
    // The links under /proc show resolved paths, so a folder reached through a symlink would not
    // match its own name as a prefix.
    const std::string inFolder = fs::canonical(folder, ignored).string() + "/";
    // If the run has already ended, the error code turns the failed open into an empty loop
    // instead of an exception.
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(run.Id()) + "/fd", ignored)) {
        const std::string target = fs::read_symlink(fd.path(), ignored).string();
        // An unnamed file shows as "/folder/#12345 (deleted)".
        if (target.starts_with(inFolder + "#") && target.ends_with(" (deleted)")) return true;
    }
    return false;
}

bool CanRead(const fs::path& path, unsigned uid, std::vector<unsigned> groups) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<gid_t> ids(groups.begin(), groups.end());
        // Groups and group id go first, because after setuid the child has no right to change
        // them. Status 2 keeps a failed switch apart from a refused open, which is 1.
        if (::setgroups(ids.size(), ids.data()) != 0 || ::setgid(groups.front()) != 0 || ::setuid(uid) != 0)
            _exit(2);
        const int fd = ::open(path.c_str(), O_RDONLY);
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process.
        _exit(fd >= 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "cannot become user " << uid;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

RunOptions Shimmed(std::vector<std::string> settings) {
    // The sanitizers' runtime must come first otherwise.
    std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
    if (const char* given = std::getenv("ASAN_OPTIONS")) asan += std::string(":") + given;
    settings.push_back("LD_PRELOAD=" ONDREL_REFUSAL_SHIM);
    settings.push_back(asan);
    RunOptions options;
    options.environment = ProgramEnvironment(settings);
    return options;
}

const std::string& ProgramFor(const RunOptions& options) {
    const bool preloads =
        std::any_of(options.environment.begin(), options.environment.end(),
                    [](const std::string& entry) { return entry.starts_with("LD_PRELOAD="); });
    return preloads ? PreloadableProgram : Program;
}

RunOptions Refusing(const std::string& calls) {
    return Shimmed({"ONDREL_REFUSE=" + calls});
}

long ResidentBaselineKiB() {
    return RunProgram(Program, {"/nonexistent/x.srt"}).maxResidentKiB;
}

bool IsTemporaryFor(const std::string& name, const std::string& target) {
    const std::string head = "." + target + ".ondrel-";
    const std::string tail = ".tmp";
    // For "Film.srt" the head has 17 characters, so the name must have 17 + 6 + 4 = 27. This also
    // keeps the range below from running backwards on a short name.
    if (name.size() != head.size() + 6 + tail.size() || !name.starts_with(head) || !name.ends_with(tail))
        return false;
    // isalnum is undefined for negative values, which bytes above 0x7F can be as plain char.
    return std::all_of(name.begin() + static_cast<long>(head.size()),
                       name.end() - static_cast<long>(tail.size()),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // Looser than IsTemporaryFor: the target's name and the six characters are not checked, so
        // leftovers for any target count.
        if (name.find(".ondrel-") != std::string::npos && name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
}

}  // namespace ondrel::test
