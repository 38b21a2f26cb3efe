#include "support/RunProgram.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

namespace ondrel::test {

namespace {

double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whether the user may run the program: asked in a child that has become
// that user, as the kernel decides it (every folder on the way, noexec).
bool RunnableBy(const std::string& program, uid_t uid, gid_t gid, const std::vector<gid_t>& groups) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        ::_exit(::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Copies of programs for users who cannot reach the build tree (a clone
// in a private folder), each in a folder of its own open to all, removed
// when the tests end.
class ReachableCopies {
public:
    ~ReachableCopies() {
        std::error_code ignored;
        for (const auto& folder : folders_) std::filesystem::remove_all(folder, ignored);
    }
    std::string For(const std::string& program, uid_t uid, gid_t gid, const std::vector<gid_t>& groups) {
        if (RunnableBy(program, uid, gid, groups)) return program;
        for (const auto& [original, copy] : copies_)
            if (original == program && RunnableBy(copy, uid, gid, groups)) return copy;
        namespace fs = std::filesystem;
        std::error_code error;
        // The temporary folder may not allow programs to run (noexec): the
        // usual places are tried after it.
        for (const fs::path& base :
             {fs::temp_directory_path(error), fs::path("/tmp"), fs::path("/var/tmp")}) {
            std::string pattern = (base / "ondrel-program-XXXXXX").string();
            if (base.empty() || !::mkdtemp(pattern.data())) continue;
            folders_.push_back(pattern);
            const fs::path copy = fs::path(pattern) / fs::path(program).filename();
            ::chmod(pattern.c_str(), 0755);
            if (!fs::copy_file(program, copy, error)) continue;
            ::chmod(copy.c_str(), 0755);
            if (RunnableBy(copy, uid, gid, groups)) {
                copies_.emplace_back(program, copy);
                return copy;
            }
        }
        std::fprintf(stderr, "no folder where user %u may run a copy of %s\n", static_cast<unsigned>(uid),
                     program.c_str());
        return program;
    }

private:
    std::vector<std::string> folders_;
    std::vector<std::pair<std::string, std::string>> copies_;
};

}  // namespace

std::optional<unsigned> UnprivilegedUser() {
    if (const passwd* user = ::getpwnam("nobody")) return user->pw_uid;
    return std::nullopt;
}

std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& replacing) {
    std::vector<std::string> usual = {"PATH=/usr/bin:/bin", "LC_ALL=en_US.UTF-8"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) usual.push_back(std::string(name) + "=" + value);
    std::vector<std::string> environment;
    for (const std::string& entry : usual) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(replacing.begin(), replacing.end(),
                                          [&](const std::string& other) { return other.starts_with(name); });
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), replacing.begin(), replacing.end());
    return environment;
}

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
                       const RunOptions& options)
    : timeoutSeconds_(options.timeoutSeconds) {
    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return;
    }

    // Everything the child needs is made before the fork: after it, the
    // child of a process with threads may only make plain system calls.
    std::vector<std::string> environment = options.environment;
    if (environment.empty()) environment = ProgramEnvironment();
    const std::vector<gid_t> groups(options.groups.begin(), options.groups.end());
    static ReachableCopies copies;
    const std::string runnable =
        options.userId
            ? copies.For(program, *options.userId, options.groupId.value_or(*options.userId), groups)
            : program;
    // A preloaded library too: the loader ignores one the user cannot reach.
    for (std::string& entry : environment) {
        constexpr std::string_view Preload = "LD_PRELOAD=";
        if (!options.userId || !entry.starts_with(Preload)) continue;
        entry = std::string(Preload) + copies.For(entry.substr(Preload.size()), *options.userId,
                                                  options.groupId.value_or(*options.userId), groups);
    }
    std::vector<char*> argv, envp;
#if defined(ONDREL_TEST_EMULATOR)
    // A cross build's program runs under the emulator (tools/cross).
    const std::string emulator = ONDREL_TEST_EMULATOR;
    argv.push_back(const_cast<char*>(emulator.c_str()));
#endif
    argv.push_back(const_cast<char*>(runnable.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    started_ = SecondsNow();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0) ::_exit(126);
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit),
                               static_cast<rlim_t>(*options.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.addressSpaceLimit) {
            const rlimit limit{static_cast<rlim_t>(*options.addressSpaceLimit),
                               static_cast<rlim_t>(*options.addressSpaceLimit)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (options.userId) {
            if (::setgroups(groups.size(), groups.data()) != 0 ||
                ::setgid(options.groupId.value_or(*options.userId)) != 0 || ::setuid(*options.userId) != 0)
                ::_exit(125);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    outPipe_ = outPipe[0];
    errPipe_ = errPipe[0];
    if (child > 0) pid_ = child;
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0) {
        Kill();
        Wait();
    }
    for (const int fd : {outPipe_, errPipe_})
        if (fd >= 0) ::close(fd);
}

void ProgramRun::Kill() {
    Signal(SIGKILL);
}

void ProgramRun::Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

namespace {

// Reads what is there within `milliseconds`, one read per pipe; a pipe at
// its end is closed and set to -1. Returns whether anything was ready.
bool Collect(int& outPipe, int& errPipe, RunResult& result, int milliseconds) {
    pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
    if (::poll(fds, 2, milliseconds) <= 0) return false;
    for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[65536];
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
        } else {
            ::close(fds[i].fd);
            (i == 0 ? outPipe : errPipe) = -1;
        }
    }
    return true;
}

}  // namespace

const RunResult& ProgramRun::Wait() {
    if (pid_ <= 0) return result_;
    const double deadline = SecondsNow() + timeoutSeconds_;
    int status = 0;
    rusage usage{};
    // The pipes are drained all along, so that a talkative child never
    // blocks on them.
    for (;;) {
        Collect(outPipe_, errPipe_, result_, 1);
        if (::wait4(pid_, &status, WNOHANG, &usage) == pid_) break;
        if (!result_.timedOut && SecondsNow() > deadline) {
            result_.timedOut = true;
            ::kill(pid_, SIGKILL);
        }
    }
    result_.seconds = SecondsNow() - started_;
    pid_ = -1;
    // What it wrote last; a process it left behind may hold the pipes open,
    // so only what is there already.
    while (Collect(outPipe_, errPipe_, result_, 0)) {
    }
    result_.maxResidentKiB = usage.ru_maxrss;
    if (WIFEXITED(status)) result_.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
    return result_;
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const RunOptions& options) {
    ProgramRun run(program, arguments, options);
    return run.Wait();
}

}  // namespace ondrel::test
