#pragma once

// The way to replace a file's text when a new file could not stand in for it (a second name, an
// owner or attributes a new file cannot take, a folder that takes no new file, too little room for
// two copies): the file itself is overwritten. Its old bytes first go to a synced copy beside it
// (see OldTextCopy), so that a program killed while overwriting leaves the complete old text
// beside the file; they are written back when the overwrite fails. Where no such copy can be made,
// the file is not touched at all.

#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace files {

enum class InPlaceOutcome {
    kWritten,
    // The file cannot be opened for reading and writing or its old bytes read, it is no longer
    // the file `expected` describes, or its folder takes no copy of them; it is as it was.
    kCannotOpen,
    // The copy of the old bytes ran out of room, could not be written or could not be made
    // durable; the file is as it was.
    kCopyNotWritten,
    // Writing, syncing or closing failed, or the copy could not be removed afterwards; the old
    // bytes have been written back as far as the disk allowed, and their copy stays beside the
    // file when that did not succeed.
    kWriteFailed,
};

// Makes the existing regular file `file`, whose status is `expected`, hold exactly `bytes`,
// keeping its identity: inode, every name, owner, permissions, access list and attributes.
InPlaceOutcome WriteInPlace(const std::filesystem::path& file, const struct stat& expected,
                            std::string_view bytes);

// Creates the file `file`, which must not exist, and writes `bytes` into it: the way to a new file
// where a file system can name a finished one only by a rename that could replace another. A
// program killed meanwhile leaves the start of the new text under its name; an open then shows
// what there is. kCannotOpen when the file cannot be created, someone else's having appeared
// there included; on kWriteFailed the file is removed again.
InPlaceOutcome WriteNewFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace files
