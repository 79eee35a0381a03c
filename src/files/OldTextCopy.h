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
// copy name beside it; nothing when the folder takes no new file.
std::optional<NewFile> CopyOldText(const std::filesystem::path& file, const struct stat& status,
                                   std::string_view old);

// The copies of old text that lie beside `file`, oldest name first.
std::vector<std::filesystem::path> OldTextCopiesBeside(const std::filesystem::path& file);

} // namespace files
