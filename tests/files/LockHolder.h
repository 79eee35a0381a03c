#pragma once

// Another program that holds a lock on a file, as an editor, a sync tool or a second instance
// does: a child process that takes it and keeps it until the holder is destroyed.

#include <filesystem>
#include <sys/types.h>

namespace files::test {

enum class Lock {
    kFlockExclusive, // flock -x
    kFlockShared,    // flock -s
    kRecordWrite,    // lockf, fcntl F_SETLK with F_WRLCK
    kRecordRead,     // fcntl F_SETLK with F_RDLCK
    kOpenFileWrite,  // fcntl F_OFD_SETLK with F_WRLCK
    kOpenFileRead,   // fcntl F_OFD_SETLK with F_RDLCK
};

class LockHolder {
public:
    // Returns once the child holds `lock` on `file`; throws when it could not take it.
    LockHolder(const std::filesystem::path& file, Lock lock);
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    // Lets the child go and waits for it.
    ~LockHolder();

private:
    pid_t child_;
    int release_; // the child holds the lock until this pipe ends
};

} // namespace files::test
