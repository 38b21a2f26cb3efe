/*
 * Holds the name and folder descriptor of one temporary file in static storage, where a signal
 * handler can read them without allocating, and unlinks that file if a signal arrives while it is
 * armed.
 */
#include "SignalCleanup.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace ondrel {
namespace {

std::array<char, 4096> cleanupName{};
volatile std::sig_atomic_t cleanupFolder = -1;
volatile std::sig_atomic_t cleanupArmed = 0;

void RemoveTemporaryAndEnd(int signal) {
    if (cleanupArmed) ::unlinkat(cleanupFolder, cleanupName.data(), 0);
    // The handler was reset on entry: the signal now ends the process with
    // its usual status.
    ::raise(signal);
}

}  // namespace

void InstallCleanupHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction cleanup {};
        cleanup.sa_handler = RemoveTemporaryAndEnd;
        sigemptyset(&cleanup.sa_mask);
        // SA_RESETHAND restores the default action on entry and SA_NODEFER leaves the signal
        // unblocked, so the handler's raise() ends the process at once.
        cleanup.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(signal, &cleanup, nullptr);
    }
}

void ArmCleanup(int folder, const std::string& name) {
    // Disarmed while the name is overwritten: a signal during the copy would otherwise unlink a
    // half-written name.
    cleanupArmed = 0;
    if (name.size() >= cleanupName.size()) return;
    std::memcpy(cleanupName.data(), name.c_str(), name.size() + 1);
    cleanupFolder = folder;
    cleanupArmed = 1;
}

void DisarmCleanup() {
    cleanupArmed = 0;
}

}  // namespace ondrel
