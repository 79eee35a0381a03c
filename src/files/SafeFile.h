#pragma once

// Files on disk, read and saved safely: bytes in, bytes out, nothing interpreted. Reading is
// bounded so that a device, a pipe or a huge file can neither hang the program nor exhaust its
// memory; writing replaces the file whole or, where a replacement could not keep what the file is,
// overwrites it with a copy of its old bytes beside it, and writes them back when that fails.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The text of the regular file at `path`: its bytes up to the first zero byte, or all of them when
// there is none. At most `capacity` + 1 bytes are ever read, so a zero byte within them ends the
// text whatever the file's size.
// Others may read it meanwhile; no save of it starts until it has been read.
// Raises EFOpenError "Cannot open file <full path>" when it cannot be opened or read, is not a
// regular file (a folder, a device, a pipe) or is being written by a program that locked it
// (a save of ours included, in this process or another), and EInvalidOperation "Text exceeds memo
// capacity" when it holds more than `capacity` bytes with no zero byte among them.
std::string ReadFile(const std::filesystem::path& path, std::size_t capacity);

// Makes the file at `path` hold exactly `bytes`. A symbolic link is followed to its real file and
// stays a link. A new file gets the usual permissions. An existing file keeps everything but its
// content: owner, group, permissions, access list, extended attributes and every other name it
// has. Where a new file beside it can be made to carry all of that, the bytes go there and it is
// renamed over the old one, so that a failure, even a killed program, leaves the old file as it
// was; otherwise (a second name, another user's file, a folder we may not add to, too little room
// for two copies) the file is overwritten once a synced copy of its old bytes lies beside it (see
// OldTextCopy), and its old bytes are written back if that fails. Where no copy can be made the
// file is not touched: the old bytes are never written over while they exist only in memory.
// One save of a file at a time: a save holds the file's lock (see SaveLock) while it writes.
// Raises EFCreateError "Cannot create file <full path>" when the file cannot be created or
// written (folder missing or not writable for a new file, a folder or device of that name, a
// read-only file: one nobody may write, root included, a file another save or program holds
// locked, a new file that someone else created meanwhile, a file that must be written in place
// but cannot be read or whose folder takes no copy, or whose file system's locks keep nobody out)
// and EWriteError "Stream write error" when the bytes or the copy of the old ones cannot all be
// written (disk full, file too large) or made durable (a sync that fails).
void SaveFile(const std::filesystem::path& path, std::string_view bytes);

// The copies of old text that saves of the file at `path` (its real file, for a symbolic link)
// were killed before removing, oldest name first; none while a save of the file is under way,
// since the copy beside it then is that save's.
std::vector<std::filesystem::path> OldTextCopiesOf(const std::filesystem::path& path);

} // namespace files
