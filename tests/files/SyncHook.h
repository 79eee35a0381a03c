#pragma once

// A hook the file tests put before every sync of the code under test (the test binary is linked
// with --wrap=fsync and --wrap=syncfs), to act at a known step of a save: make a file appear at
// its target just before the new file takes its name, look at the copy of the old text while it is
// there, or make the sync fail as a failing disk does.

#include <functional>

namespace files::test {

enum class Sync {
    kFile,       // fsync of a file or a folder
    kFileSystem, // syncfs of the file system a descriptor lies on
};

// `hook` runs before each sync, with its descriptor, until it is cleared with an empty one; the
// sync fails with the errno it returns, or goes ahead when that is 0.
void BeforeEachSync(std::function<int(int fd, Sync sync)> hook);

} // namespace files::test
