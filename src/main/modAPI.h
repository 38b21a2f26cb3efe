#pragma once

#include <string>

namespace ondrel {

// There is no control library to start on Linux; kept so that start-up keeps
// its order. Always true.
bool InitControlLibrary();

// The folder that holds the running executable, without a trailing '/';
// empty where it cannot be found. Found once, at the first call, which must
// come before the current folder changes.
std::string ProgramFolder();

// Makes `folder` the current folder; false when that fails.
bool ChangeCurrentFolder(const std::string& folder);

// A file the command line may name: it exists, is no folder and is not
// hidden (its name does not start with a dot). Relative paths are looked up
// in the current folder.
bool FileExists(const std::string& path);

}  // namespace ondrel
