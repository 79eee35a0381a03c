#pragma once

// One save of a file at a time. A save holds a write lock on the whole file while it writes it,
// whichever way it goes; a second save that finds the lock taken gives up at once, so that the
// window never waits on another program.
//
// The lock is an open file description lock (F_OFD_SETLK): it belongs to the file itself, not to a
// name, so saves through a second name or a symbolic link meet it; it is the process's own open
// of the file that holds it, so a second save within the same process meets it too (a classic
// POSIX record lock would let that one through); and it goes with the descriptor, so a killed save
// leaves no lock behind. Other programs that take POSIX record locks (lockf, fcntl) meet it as
// well. On NFS the client hands it to the server as a byte-range lock (the lock manager of NFSv3,
// the protocol's own locks in v4), so saves from two machines exclude each other as long as the
// server keeps locks; a mount with "nolock" keeps them on the one client. Where a file system keeps
// no locks at all, a save goes on unlocked.

#include "FileIo.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace files {

class SaveLock {
public:
    // The lock on the regular file `file`, whose status is `expected`; nothing when the file cannot
    // be opened for writing, is no longer that file (a save just replaced it) or is being saved
    // by someone else.
    static std::optional<SaveLock> Take(const std::filesystem::path& file,
                                        const struct stat& expected);

private:
    explicit SaveLock(FileDescriptor fd) : fd_(std::move(fd)) {}

    FileDescriptor fd_;
};

} // namespace files
