#pragma once

// Removing a name can fail (an I/O error, a file system gone read-only). The file tests link with
// unlink() wrapped (--wrap=unlink), so that a test can make that happen once.

#include <functional>

namespace files::test {

// The next unlink of a name that `fails` accepts fails with EIO and removes nothing.
void FailNextUnlink(std::function<bool(const char* name)> fails);

} // namespace files::test
