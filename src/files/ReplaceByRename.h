#pragma once

// The safe way to replace a file: the new text goes into a new file beside it, which takes the old
// file's name only by the last step. It is the way only when the new file can be made to look like
// the old one in every respect the old name carried.

#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace files {

enum class RenameOutcome {
    kReplaced,
    // The folder takes no new file, the new one could not get the old one's owner, group,
    // permissions or extended attributes, or a file appeared at the name of a new one; nothing
    // was written.
    kNotPossible,
    // The file system can give a new file a name only by a rename that could replace another
    // (no unnamed files, no links, no rename that refuses to replace); nothing was written.
    kNoSafeName,
    // Writing the new file ran out of room; the old file is as it was.
    kNoSpace,
    // Writing or syncing the new file failed for another reason (a file-size limit, an I/O error);
    // the old file is as it was.
    kWriteFailed,
    // The new file has the name, but the folder could not be synced: after a power cut the name
    // may give the old file again. Either is whole.
    kNotDurable,
};

// Writes `bytes` to a new file in the folder of `target` and gives it the name `target`. `old` is
// the status of the regular file that has that name now, or null when there is none; a new file
// then gets the usual permissions (the umask applies) and takes the name only while nothing has
// it (kNotPossible otherwise). Nothing but `target` is left in the folder whatever the outcome. A
// program killed between giving the new file its hidden name and renaming it over the old one
// leaves it there; the next save of `target` by the same user clears it.
RenameOutcome ReplaceByRename(const std::filesystem::path& target, const struct stat* old,
                              std::string_view bytes);

} // namespace files
