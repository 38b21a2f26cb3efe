#pragma once

#include <string>

namespace ondrel {

// The named temporary file of the one replacement in progress, removed by
// SIGTERM, SIGINT and SIGHUP before the program ends; only SIGKILL or a
// crash can leave it. The program writes one file at a time.

// Once, before the first temporary file: for the signals that end a
// program politely, where no one chose to ignore or handle them.
void InstallCleanupHandlers();

// `name` in `folder` is the file to remove from now on, prepared before it
// exists so that a handler needs nothing but unlinkat(); a name too long to
// prepare is left to chance.
void ArmCleanup(int folder, const std::string& name);

// Nothing to remove: the file has its final name, or is gone.
void DisarmCleanup();

}  // namespace ondrel
