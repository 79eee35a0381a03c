#pragma once

// What the user is told of copies of old text that interrupted saves left beside a file they open
// or save: the copies by name, what they hold, why they are there and what to do with them. Each
// copy is told of once a run, so that working on the same file does not repeat it.

#include "vcl/core/AnsiString.h"

#include <filesystem>
#include <vector>

// The message for `copies` beside `file`.
vcl::AnsiString OldTextCopyNotice(const std::filesystem::path& file,
                                  const std::vector<std::filesystem::path>& copies);

// Shows the message for the copies beside `file` that this run has not told of yet, if any.
void TellOfOldTextCopies(const std::filesystem::path& file);
