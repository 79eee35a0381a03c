#pragma once

// What the user is told of copies of old text that interrupted saves left beside a file they open
// or save: which copy holds the text from before the interruptions, where it lies, whether the
// file itself can be trusted, and how to put the old text back with this program. Copies are
// numbered in the order the saves made them, so the oldest name holds the text the file had
// before the first interrupted save, and a later one the text an interrupted save had left
// behind, which may be incomplete. The notice stays short whatever the number of copies. It comes
// once a run for the same copies, so that working on the same file does not repeat it.

#include "files/OldTextCopy.h"
#include "vcl/core/AnsiString.h"

#include <filesystem>
#include <vector>

// The copies beside a file, as found on disk.
struct TOldTextCopies {
    std::filesystem::path Chosen;              // the file as the user chose it
    std::filesystem::path File;                // the same file by its real path, links resolved
    std::vector<std::filesystem::path> Copies; // beside `File`, oldest name first; never empty
    files::TextBesideCopies Text;              // what `File` holds
};

// The message for `found`.
vcl::AnsiString OldTextCopyNotice(const TOldTextCopies& found);

// Shows the message for the copies beside `file` when this run has not told of all of them yet.
void TellOfOldTextCopies(const std::filesystem::path& file);
