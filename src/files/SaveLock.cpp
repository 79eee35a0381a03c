#include "SaveLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace files {

namespace {

enum class Locked { kTaken, kHeldByAnother, kNotKept };

// A description lock of `type` on the whole file.
Locked LockRecords(int fd, short type) {
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) {
        return Locked::kTaken;
    }
    // Taken by another: EAGAIN, or EACCES on some systems. A file system that keeps no locks
    // answers ENOLCK, or does not know the call.
    return errno == EAGAIN || errno == EACCES || errno == EINTR || errno == EBADF
               ? Locked::kHeldByAnother
               : Locked::kNotKept;
}

// An flock of `operation` (LOCK_EX or LOCK_SH) on the file.
Locked LockWithFlock(int fd, int operation) {
    if (::flock(fd, operation | LOCK_NB) == 0) {
        return Locked::kTaken;
    }
    return errno == EWOULDBLOCK || errno == EINTR ? Locked::kHeldByAnother : Locked::kNotKept;
}

// Whether a second descriptor of the file open as `fd` is refused every kind of lock that `fd`
// holds.
bool OthersAreKeptOut(const std::filesystem::path& file, const struct stat& opened, Locked records,
                      Locked flocks) {
    if (records != Locked::kTaken && flocks != Locked::kTaken) {
        return false;
    }
    const FileDescriptor second = OpenSameForWriting(file, opened);
    return second.IsOpen() &&
           (records != Locked::kTaken ||
            LockRecords(second.Get(), F_WRLCK) == Locked::kHeldByAnother) &&
           (flocks != Locked::kTaken ||
            LockWithFlock(second.Get(), LOCK_EX) == Locked::kHeldByAnother);
}

} // namespace

std::optional<SaveLock> SaveLock::Take(const std::filesystem::path& file,
                                       const struct stat& expected) {
    // A write lock needs a descriptor open for writing.
    FileDescriptor fd = OpenSameForWriting(file, expected);
    if (!fd.IsOpen()) {
        return std::nullopt;
    }
    const Locked records = LockRecords(fd.Get(), F_WRLCK);
    if (records == Locked::kHeldByAnother) {
        return std::nullopt;
    }
    const Locked flocks = LockWithFlock(fd.Get(), LOCK_EX);
    if (flocks == Locked::kHeldByAnother) {
        return std::nullopt;
    }
    // A save that held the lock until just now may have put a new file in this one's place.
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0 || !SameFile(named, expected)) {
        return std::nullopt;
    }
    const bool excludes = OthersAreKeptOut(file, expected, records, flocks);
    return SaveLock(std::move(fd), excludes);
}

bool HoldOffWriters(int fd) {
    return LockRecords(fd, F_RDLCK) != Locked::kHeldByAnother &&
           LockWithFlock(fd, LOCK_SH) != Locked::kHeldByAnother;
}

void MarkAsBeingWritten(int fd) {
    // Where the file system keeps no locks nothing marks it; a save clearing leftovers may then
    // take its hidden name away, and the save that wrote it fails to name it rather than lose it.
    LockRecords(fd, F_WRLCK);
}

} // namespace files
