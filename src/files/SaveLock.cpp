#include "SaveLock.h"

#include <cerrno>
#include <fcntl.h>

namespace files {

std::optional<SaveLock> SaveLock::Take(const std::filesystem::path& file,
                                       const struct stat& expected) {
    // A write lock needs a descriptor open for writing; a file we may write but not read is opened
    // write-only. Non-blocking, for a pipe put in its place meanwhile.
    constexpr int kFlags = O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    FileDescriptor fd(::open(file.c_str(), O_RDWR | kFlags));
    if (!fd.IsOpen() && errno == EACCES) {
        fd = FileDescriptor(::open(file.c_str(), O_WRONLY | kFlags));
    }
    struct stat opened {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &opened) != 0 || !SameFile(opened, expected)) {
        return std::nullopt;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // Taken by another save: EAGAIN, or EACCES on some systems. A file system that keeps no locks
    // at all (ENOLCK, or one that does not know the call) cannot tell us; refusing every save there
    // would lose more than it protects, so the save goes on as the only one it can see.
    if (::fcntl(fd.Get(), F_OFD_SETLK, &whole) != 0 &&
        (errno == EAGAIN || errno == EACCES || errno == EINTR || errno == EBADF)) {
        return std::nullopt;
    }
    // A save that held the lock until just now may have put a new file in this one's place.
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0 || !SameFile(named, opened)) {
        return std::nullopt;
    }
    return SaveLock(std::move(fd));
}

} // namespace files
