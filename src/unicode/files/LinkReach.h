#pragma once

#include <string>

namespace ondrel {

// Whether a file reached through the link `name` in `folder` (both held
// open: `folder` and the file as opened, `file`) is open to whoever may
// reach `folder`: every folder on the way to it that is not also on the
// way to `folder` lets everyone search it. Where that cannot be told (the
// link changed meanwhile, a folder cannot be looked at), it is not.
bool LinkedFileIsReachedAsItsFolder(int folder, const std::string& name, int file);

}  // namespace ondrel
