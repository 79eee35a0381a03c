#pragma once

// The few system-call wrappers that reading and saving files share: an owned descriptor, the open
// of a file about to be written, and whole-buffer reads and writes at an offset that retry
// interrupted calls.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>

namespace files {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    bool IsOpen() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Closing can report a write that failed late (on network file systems, for instance).
    bool Close();

private:
    int fd_;
};

// Whether two statuses describe the same file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the regular file at `path` for reading; nothing when it is something else. Opening a
// device or a terminal can do something of its own, so only a regular file is opened:
// non-blocking and without taking a terminal, for what may have taken its place between the two
// looks.
FileDescriptor OpenRegularForReading(const std::filesystem::path& path);

// Opens the regular file `file` for reading and writing, or for writing alone where we may not read
// it, as long as it is still the file `expected` describes (nothing otherwise). Non-blocking and
// without taking a terminal, so that a pipe or a device put in its place meanwhile can neither
// hold the program up nor do anything of its own.
FileDescriptor OpenSameForWriting(const std::filesystem::path& file, const struct stat& expected);

// Writes all of `bytes` at `offset`; 0, or the errno of the call that failed (ENOSPC for a write
// that stopped short without one).
int WriteAllAt(int fd, std::string_view bytes, off_t offset);

// Reads into `buffer` from `filled` until it is full or the file ends; the new fill, or -1 with
// errno set.
ssize_t ReadUpTo(int fd, std::string& buffer, std::size_t filled);

} // namespace files
