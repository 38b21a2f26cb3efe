#pragma once

// The window lives in a module of its own, loaded only when the program
// starts without arguments, so that a command-line run never loads a GUI
// library. The module exports this function.
extern "C" {
using OndrelRunWindowFunction = int (*)(int argc, char** argv);
}

inline constexpr const char* WindowEntryName = "OndrelRunWindow";
inline constexpr const char* WindowModuleName = "ondrel-window.so";
