#pragma once

// The window lives in a module of its own, loaded only in window mode, so
// that a command-line run never loads a GUI library. The module exports this
// function; `files` (absolute paths, `fileCount` of them) are handled as one
// drop once the window is shown.
extern "C" {
using OndrelRunWindowFunction = int (*)(int argc, char** argv, const char* const* files, int fileCount);
}

inline constexpr const char* WindowEntryName = "OndrelRunWindow";
inline constexpr const char* WindowModuleName = "ondrel-window.so";
