#pragma once

// The way to replace a file's text when a new file could not stand in for it (a second name, an
// owner or attributes a new file cannot take, a folder that takes no new file, too little room for
// two copies): the file itself is overwritten, and its old bytes are written back when that fails.

#include <filesystem>
#include <string_view>

namespace session {

enum class InPlaceOutcome {
    kWritten,
    // The file cannot be opened for writing or its old bytes read; it is as it was.
    kCannotOpen,
    // Writing or syncing failed; the old bytes have been written back as far as the disk allowed.
    kWriteFailed,
};

// Makes the existing regular file `file` hold exactly `bytes`, keeping its identity: inode, every
// name, owner, permissions, access list and attributes. A file we may write but not read is
// overwritten without that safety net.
InPlaceOutcome WriteInPlace(const std::filesystem::path& file, std::string_view bytes);

} // namespace session
