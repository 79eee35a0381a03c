#pragma once

// The copy of a file's old text that an in-place save keeps beside the file while it overwrites
// it. It has a name a person reads and the open dialog lists ("list (копия до сохранения).fam"),
// a further number when that name is taken, the file's owner and mode, and it never takes the
// place of anything. The save that made it removes it once the new text is safe; a copy that a
// killed save left stays until the user removes it.

#include "NewFile.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace files {

// A synced copy of `old`, the text of `file` (whose status is `status`), under the first free
// copy name beside it. Nothing, with errno set, when the folder takes no new file or when every
// copy name is taken (EEXIST): names others put there never make a save go on without its copy.
std::optional<NewFile> CopyOldText(const std::filesystem::path& file, const struct stat& status,
                                   std::string_view old);

// Marks `copy` with how far the save that made it got with `file`: all the new text written
// (before it is synced), then synced, so that a save killed before it removes the copy leaves a
// file known to be whole, unless the computer lost power before the sync. The mark is the copy's
// modification time set a nanosecond or two past the file's, which no clock gives by itself: it
// holds as long as the file is not changed again and no later copy was made, and a file system
// with coarser times loses it, which only costs the certainty.
void MarkFileWritten(const NewFile& copy, const std::filesystem::path& file);
void MarkFileWhole(const NewFile& copy, const std::filesystem::path& file);
// Takes the mark off a copy that stays after a save that failed.
void UnmarkFile(const NewFile& copy);

// The copies of old text that lie beside `file`, oldest name first: regular files with one name,
// of the file's owner or of ours, at the names copies take. A folder we may write but not read
// tells them too: there every name a copy may take is tried.
std::vector<std::filesystem::path> OldTextCopiesBeside(const std::filesystem::path& file);

// What `file` holds beside the copies of its old text (oldest first), as far as can be told.
enum class TextBesideCopies {
    kMayBeIncomplete,  // a killed save may have stopped while writing it
    kSameAsOldestCopy, // the oldest copy's text: nothing was written over it, or it was put back
    kWritten,          // the whole text of a killed save, unless the computer lost power
    kWhole,            // the whole text of a save that was killed only after syncing it
    kGone,             // nothing: the file was removed since
};
TextBesideCopies TextOfFileBeside(const std::filesystem::path& file,
                                  const std::vector<std::filesystem::path>& copies);

} // namespace files
