#pragma once

// A hook the session tests put before every fsync of the code under test (the test binary is
// linked with --wrap=fsync), to act at a known step of a save: make a file appear at its target
// just before the new file takes its name, or look at the copy of the old text while it is there.

#include <functional>

namespace files::test {

// `hook` runs before each fsync, with its descriptor, until it is cleared with an empty one.
void BeforeEachSync(std::function<void(int fd)> hook);

} // namespace files::test
