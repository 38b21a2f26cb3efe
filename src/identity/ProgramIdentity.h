#pragma once

#include <string>

#include "Version.h"

namespace ondrel {

// major.minor.0.revision: the third number is always written as 0.
inline std::string VersionText() {
    return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + ".0." +
           std::to_string(VersionRevision);
}

inline std::string VersionLabelText() {
    return "Version: " + VersionText();
}

inline std::string WindowTitleText() {
    return std::string(ProductName) + " " + VersionText();
}

}  // namespace ondrel
