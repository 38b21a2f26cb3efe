#pragma once

#include <string>

namespace ondrel {

// What `ondrel --help` prints.
std::string UsageText();

// `path` made absolute against the current folder; unchanged when it is.
std::string AbsolutePath(const std::string& path);

}  // namespace ondrel
