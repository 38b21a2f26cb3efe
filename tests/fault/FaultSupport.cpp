#include "fault/FaultSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/RunProgram.h"
#include "support/TestSupport.h"

namespace ondrel::test {

namespace fs = std::filesystem;

double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

ProgramRun::ProgramRun(const std::string& argumentText, const std::vector<std::string>& extraEnvironment) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);

    // An extra entry takes the place of one of the same name.
    std::vector<std::string> environment;
    for (const std::string& entry : ProgramEnvironment()) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                                          [&](const std::string& extra) { return extra.starts_with(name); });
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(Program.c_str()), const_cast<char*>(argumentText.c_str()), nullptr};

    started_ = SecondsNow();
    if (::posix_spawn(&pid_, Program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    errPipe_ = pipeEnds[0];
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0) {
        Kill();
        Wait();
    }
    if (errPipe_ >= 0) ::close(errPipe_);
}

void ProgramRun::Kill() {
    Signal(SIGKILL);
}

void ProgramRun::Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

bool ProgramRun::IsWritingInto(const fs::path& folder) const {
    if (pid_ <= 0) return false;
    if (!TemporaryFiles(folder).empty()) return true;
    std::error_code ignored;
    const std::string inFolder = fs::canonical(folder, ignored).string() + "/";
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ignored)) {
        const std::string target = fs::read_symlink(fd.path(), ignored).string();
        // An unnamed file shows as "/folder/#12345 (deleted)".
        if (target.starts_with(inFolder + "#") && target.ends_with(" (deleted)")) return true;
    }
    return false;
}

std::vector<std::string> Refusing(const std::string& calls) {
    std::vector<std::string> environment = {"ONDREL_REFUSE=" + calls, "LD_PRELOAD=" ONDREL_REFUSAL_SHIM};
    // The sanitizers' runtime must come first otherwise.
    std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
    if (const char* given = std::getenv("ASAN_OPTIONS")) asan += std::string(":") + given;
    environment.push_back(asan);
    return environment;
}

bool ProgramRun::Wait(int timeoutSeconds) {
    if (pid_ <= 0) return false;
    const double deadline = SecondsNow() + timeoutSeconds;
    bool timedOut = false;
    int status = 0;
    rusage usage{};
    for (;;) {
        // Drain standard error so that a talkative child never blocks on it.
        pollfd p{errPipe_, POLLIN, 0};
        if (errPipe_ < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (::poll(&p, 1, 1) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(errPipe_, buffer, sizeof buffer);
            if (n > 0) {
                err.append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(errPipe_);
                errPipe_ = -1;
            }
        }
        const pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
        if (done == pid_) break;
        if (!timedOut && SecondsNow() > deadline) {
            timedOut = true;
            ::kill(pid_, SIGKILL);
        }
    }
    seconds = SecondsNow() - started_;
    pid_ = -1;
    char buffer[4096];
    if (errPipe_ >= 0)
        for (ssize_t n; (n = ::read(errPipe_, buffer, sizeof buffer)) > 0;)
            err.append(buffer, static_cast<std::size_t>(n));
    maxResidentKiB = usage.ru_maxrss;
    if (WIFEXITED(status)) exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) signal = WTERMSIG(status);
    return !timedOut;
}

long ResidentBaselineKiB() {
    ProgramRun run("/nonexistent/x.srt");
    run.Wait();
    return run.maxResidentKiB;
}

bool IsTemporaryFor(const std::string& name, const std::string& target) {
    const std::string head = "." + target + ".ondrel-";
    const std::string tail = ".tmp";
    if (name.size() != head.size() + 6 + tail.size() || !name.starts_with(head) || !name.ends_with(tail))
        return false;
    return std::all_of(name.begin() + static_cast<long>(head.size()),
                       name.end() - static_cast<long>(tail.size()),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.find(".ondrel-") != std::string::npos && name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
}

}  // namespace ondrel::test
