#pragma once

// Files on disk, read and saved safely: bytes in, bytes out, nothing interpreted. Reading is
// bounded so that a device, a pipe or a huge file can neither hang the program nor exhaust its
// memory; writing replaces the file whole or, where a replacement could not keep what the file is,
// overwrites it and writes the old bytes back when that fails.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The text of the regular file at `path`: its bytes up to the first zero byte, or all of them when
// there is none. At most `capacity` + 1 bytes are ever read, so a zero byte within them ends the
// text whatever the file's size.
// Raises EFOpenError "Cannot open file <full path>" when it cannot be opened or read or is not a
// regular file (a folder, a device, a pipe), and EInvalidOperation "Text exceeds memo capacity"
// when it holds more than `capacity` bytes with no zero byte among them.
std::string ReadFile(const std::filesystem::path& path, std::size_t capacity);

// Makes the file at `path` hold exactly `bytes`. A symbolic link is followed to its real file and
// stays a link. A new file gets the usual permissions. An existing file keeps everything but its
// content: owner, group, permissions, access list, extended attributes and every other name it
// has. Where a new file beside it can be made to carry all of that, the bytes go there and it is
// renamed over the old one, so that a failure, even a killed program, leaves the old file as it
// was; otherwise (a second name, another user's file, a folder we may not add to, too little room
// for two copies) the file is overwritten, with a copy of its old bytes beside it while that lasts
// where the folder allows (see OldTextCopy), and its old bytes are written back if that fails.
// One save of a file at a time: a save holds the file's lock (see SaveLock) while it writes.
// Raises EFCreateError "Cannot create file <full path>" when the file cannot be created or
// written (folder missing or not writable for a new file, a folder or device of that name, a
// read-only file: one nobody may write, root included, a file another save is writing, a new file
// that someone else created meanwhile) and EWriteError "Stream write error" when
// the bytes cannot all be written (disk full, file too large).
void SaveFile(const std::filesystem::path& path, std::string_view bytes);

// The copies of old text that saves of the file at `path` (its real file, for a symbolic link)
// were killed before removing, oldest name first.
std::vector<std::filesystem::path> OldTextCopiesOf(const std::filesystem::path& path);

} // namespace files
