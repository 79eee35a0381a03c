#pragma once

// A file's extended attributes, its access control list among them (Linux keeps that in
// "system.posix_acl_access"), as name and value.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace files {

using FileAttributes = std::map<std::string, std::string>;

// None on a file system without extended attributes; nothing when they cannot be read.
std::optional<FileAttributes> AttributesOf(const std::filesystem::path& path);
std::optional<FileAttributes> AttributesOf(int fd);

// Sets on the open file `fd` every attribute of `wanted` it lacks or holds with another value, and
// removes those `wanted` does not name (an access list taken from the folder's default, say).
// False when the file system refuses one; whether it kept them all is for the caller to read back.
bool SetAttributes(int fd, const FileAttributes& wanted);

} // namespace files
