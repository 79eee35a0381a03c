#pragma once

// Closing a file that a network file system wrote back late reports the write's error. The file
// tests link with close() and pwrite() wrapped (--wrap=close,--wrap=pwrite), so that a test can
// make that happen.

#include <filesystem>

namespace files::test {

// The next close of a descriptor that has written to `file` closes it and then fails with EIO.
void FailNextClosingOf(const std::filesystem::path& file);

} // namespace files::test
