#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace ondrel::test {

// The program users get (a static PIE where the build makes one), run on
// absolute paths.
inline const std::string Program = ONDREL_EXECUTABLE;
// The same code linked to the shared glibc where Program is static, which
// ignores a preloaded library; else Program itself.
inline const std::string PreloadableProgram = ONDREL_PRELOADABLE_EXECUTABLE;
// The program a run with these options takes: PreloadableProgram where they
// preload the shim (Shimmed, Refusing), else Program.
const std::string& ProgramFor(const RunOptions& options);

// Whether the run holds a file open for writing in `folder` that has no
// name (an O_TMPFILE file), or a named temporary file of ours is there.
bool IsWritingInto(const ProgramRun& run, const std::filesystem::path& folder);

// The peak resident memory of a run that does nothing (its file is missing),
// started from this test process as it is now.
long ResidentBaselineKiB();

// What makes a run refuse a call as some file systems do, through the
// refusal shim: "fchmod" (EPERM), "tmpfile" (O_TMPFILE: EOPNOTSUPP), "proc"
// (no /proc mounted: nothing to link from or read), "acl" (no ACL can be set),
// "execfn" (no path the program was started by), "close" (EIO from the
// close after the link), several separated by a comma.
RunOptions Refusing(const std::string& calls);
// A run through the shim with these settings ("NAME=VALUE"): ONDREL_REFUSE,
// ONDREL_SWAP_FOLDER, ONDREL_LINK_LOG (see RefusalShim.cpp).
RunOptions Shimmed(std::vector<std::string> settings);

// The name a temporary file for `target` has: ".<target>.ondrel-XXXXXX.tmp".
bool IsTemporaryFor(const std::string& name, const std::string& target);

// Names in the folder that look like a temporary file of this program.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder);

double SecondsNow();

// Whether a user may open the file for reading, as the kernel decides it
// (bits, owner, group, ACLs): asked in a child that has become that user,
// with the first of `groups` as its group. Needs root.
bool CanRead(const std::filesystem::path& path, unsigned uid, std::vector<unsigned> groups);

// Users and groups the tests make up by number; no account needs them.
namespace accounts {
inline constexpr unsigned Root = 0, Carol = 41001, Alice = 41002, Bob = 41003, Team = 41010, Crew = 41011;
}  // namespace accounts

}  // namespace ondrel::test
