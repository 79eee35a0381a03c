#pragma once

// Surname files on disk: bytes in, bytes out, nothing interpreted. Reading is bounded so that a
// device, a pipe or a huge file can neither hang the program nor exhaust its memory; writing
// replaces the file whole or not at all.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace session {

// The whole content of the regular file at `path`.
// Raises EFOpenError "Cannot open file <full path>" when it cannot be opened or read or is not a
// regular file (a folder, a device, a pipe), and EInvalidOperation "Text exceeds memo capacity"
// when it holds more than `capacity` bytes; at most `capacity` + 1 bytes are ever read.
std::string ReadSurnameFile(const std::filesystem::path& path, std::size_t capacity);

// Makes the file at `path` hold exactly `bytes`. A symbolic link is followed to its real file and
// stays a link; an existing file keeps its permission bits (and its owner where we may set it).
// The bytes go to a temporary file beside the real file, which is then renamed over it, so a
// failure at any step leaves the old file byte for byte as it was and no temporary file behind.
// Raises EFCreateError "Cannot create file <full path>" when the file cannot be created or
// replaced (folder missing or not writable, a folder or device of that name, a read-only file) and
// EWriteError "Stream write error" when the bytes cannot all be written (disk full, file too
// large).
void WriteSurnameFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace session
