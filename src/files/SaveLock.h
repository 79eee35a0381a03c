#pragma once

// One save of a file at a time, and no read of a file while it is being written. A save holds an
// exclusive lock on the whole file while it writes it, whichever way it goes; an open and the
// search for copies of old text hold a shared one while they read. Whoever finds the lock taken
// gives up at once, so that the window never waits on another program.
//
// Each lock is taken twice over, because programs lock files in two ways that do not see each
// other: as an open file description lock (F_OFD_SETLK), which every record lock (lockf, fcntl)
// meets, and with flock, which the other kind does not see. A description lock belongs to the file
// itself, not to a name, so saves through a second name or a symbolic link meet it; it is the
// process's own open of the file that holds it, so a second save or an open within the same
// process meets it too (a classic record lock would let that one through); and it goes with the
// descriptor, so a killed save leaves no lock behind.
//
// A lock protects only where the file system keeps it from everyone else. A save tests that each
// time: where a second descriptor of the file is granted the same lock (a user-space file system
// that hands every lock on as its own), or where the file system keeps no locks at all, the lock
// is taken not to exclude, and the save must not write the file in place. On NFS both kinds go to
// the server as byte-range locks (the client sends an flock as one over the whole file), so saves
// from two machines exclude each other as long as the server keeps locks; a mount with "nolock"
// keeps them on the one client, where they still exclude, so the test cannot see that another
// machine is not kept out.

#include "FileIo.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace files {

class SaveLock {
public:
    // The lock on the regular file `file`, whose status is `expected`; nothing when the file cannot
    // be opened for writing, is no longer that file (a save just replaced it) or is being saved,
    // read or otherwise locked by someone else.
    static std::optional<SaveLock> Take(const std::filesystem::path& file,
                                        const struct stat& expected);

    // Whether the lock keeps every other save and open of the file out.
    bool Excludes() const { return excludes_; }

private:
    SaveLock(FileDescriptor fd, bool excludes) : fd_(std::move(fd)), excludes_(excludes) {}

    FileDescriptor fd_;
    bool excludes_;
};

// Takes the shared lock on the whole file open for reading as `fd`, until `fd` is closed: no save
// starts while it is held. False when someone is writing the file under a lock now (a save, or a
// program that took an exclusive lock); true where the file system keeps no locks.
bool HoldOffWriters(int fd);

// Marks the file open for writing as `fd` as being written until `fd` is closed, so that a save
// clearing leftovers of killed ones leaves it alone.
void MarkAsBeingWritten(int fd);

} // namespace files
