/*
 * Owns descriptors and moves bytes through them. Both open functions compare the opened file with
 * an earlier status by device and inode, and a mismatch closes the descriptor as its owner goes
 * out of scope. The read and write loops go on after short transfers and interrupted calls.
 */
#include "FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace files {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far would leak if it were not closed before being overwritten.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool FileDescriptor::Close() {
    // The member is cleared before the result is known, so the destructor does not close the same
    // number again even when closing fails.
    return ::close(std::exchange(fd_, -1)) == 0;
}

FileDescriptor OpenRegularForReading(const std::filesystem::path& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
        return FileDescriptor();
    }
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (fd.IsOpen() &&
        (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(opened, named))) {
        return FileDescriptor();
    }
    return fd;
}

FileDescriptor OpenSameForWriting(const std::filesystem::path& file, const struct stat& expected) {
    constexpr int kFlags = O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    // Without O_TRUNC the old content stays until it is written over.
    FileDescriptor fd(::open(file.c_str(), O_RDWR | kFlags));
    if (!fd.IsOpen() && errno == EACCES) {
        fd = FileDescriptor(::open(file.c_str(), O_WRONLY | kFlags));
    }
    struct stat opened {};
    if (fd.IsOpen() && (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
                        !SameFile(opened, expected))) {
        return FileDescriptor();
    }
    return fd;
}

int WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t count = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            return ENOSPC;
        }
        // If 4 of 10 bytes go out at offset 100, the next round writes the other 6 at 104.
        bytes.remove_prefix(static_cast<std::size_t>(count));
        offset += count;
    }
    return 0;
}

// Reads from the descriptor's own position; `filled` counts only within the buffer, whose size
// stays as it is. With 4 of 10 filled and 3 bytes left in the file, the result is 7.
ssize_t ReadUpTo(int fd, std::string& buffer, std::size_t filled) {
    while (filled < buffer.size()) {
        const ssize_t count = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(filled);
}

} // namespace files
