#pragma once

// Where a save in a child process dies, as a kill would stop it, at a step a test chooses. The test
// binary is linked with pwrite and unlink wrapped (--wrap=pwrite, --wrap=unlink), so that these
// calls of the code under test end the process at the chosen step.

#include <filesystem>

namespace files::test {

// The next write into the file `file` is, writes `share` (0 to 1) of its bytes, then ends the
// process.
void DieWritingInto(const std::filesystem::path& file, double share);

// The next removal of a name holding `part` ends the process instead.
void DieRemovingAName(const std::filesystem::path& part);

} // namespace files::test
