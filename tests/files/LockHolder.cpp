/*
 * Holds a lock on a file from a forked child for as long as the LockHolder lives, as another
 * program would. One pipe tells the constructor whether the lock was taken; closing the other one,
 * in the destructor, lets the child exit and so drop the lock. A separate process is needed
 * because record locks never conflict within one process.
 */
#include "LockHolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace files::test {

namespace {

bool Take(int fd, Lock lock) {
    // A zero l_len reaches to the end of the file however it grows, and open-file locks require
    // the zero l_pid.
    struct flock whole {};
    whole.l_whence = SEEK_SET;
    switch (lock) {
    case Lock::kFlockExclusive:
        return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    case Lock::kFlockShared:
        return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    case Lock::kRecordWrite:
        // lockf counts from the current offset, which is 0 on the descriptor just opened, so this
        // too covers the whole file.
        return ::lockf(fd, F_TLOCK, 0) == 0;
    case Lock::kRecordRead:
        whole.l_type = F_RDLCK;
        return ::fcntl(fd, F_SETLK, &whole) == 0;
    case Lock::kOpenFileWrite:
        whole.l_type = F_WRLCK;
        return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
    case Lock::kOpenFileRead:
        whole.l_type = F_RDLCK;
        return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
    }
    return false;
}

} // namespace

LockHolder::LockHolder(const std::filesystem::path& file, Lock lock) {
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        const char taken = fd >= 0 && Take(fd, lock) ? 1 : 0;
        if (::write(ready[1], &taken, 1) != 1) {
            std::_Exit(1);
        }
        char end = 0;
        // Blocks until the last write end closes, which also happens if the parent dies.
        while (::read(release[0], &end, 1) > 0) {
        }
        std::_Exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char taken = 0;
    const bool told = ::read(ready[0], &taken, 1) == 1;
    ::close(ready[0]);
    if (!told || taken != 1) {
        ::close(release_);
        ::waitpid(child_, nullptr, 0);
        throw std::runtime_error("the other program could not lock " + file.string());
    }
}

LockHolder::~LockHolder() {
    ::close(release_);
    int status = 0;
    ::waitpid(child_, &status, 0);
}

} // namespace files::test
