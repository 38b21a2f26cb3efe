#pragma once

#include <string>

namespace ondrel {

// Paths are the file system's bytes; '/' is the only separator (a backslash
// is an ordinary character of a name).

// The last part of a path: the whole path when it holds no '/'.
inline std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder that holds it: "." for a bare name, "/" at the root.
inline std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace ondrel
