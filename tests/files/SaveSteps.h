#pragma once

// A save stopped at a step a test chooses: the process ends there, as a kill would end it, or the
// step fails, as on a failing disk. The test binary is linked with pwrite wrapped (--wrap=pwrite)
// and with the sync and unlink hooks of the other file tests (SyncHook, FailingUnlink), so that
// these calls of the code under test do what was chosen; one choice holds at a time.

#include <filesystem>
#include <sys/stat.h>

namespace files::test {

// The next write into the file `file` is writes `share` (0 to 1) of its bytes, then ends the
// process.
void DieWritingInto(const std::filesystem::path& file, double share);

// The next sync of the file `file` is ends the process instead.
void DieSyncing(const std::filesystem::path& file);

// Every sync of the file `file` is fails with EIO from now on.
void FailSyncing(const std::filesystem::path& file);
// When the file was last changed at the first sync that failed.
struct timespec ChangedAtFirstFailedSync();

// The next removal of a name holding `part` ends the process instead.
void DieRemovingAName(const std::filesystem::path& part);

} // namespace files::test
