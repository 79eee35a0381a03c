#pragma once

// File systems this machine does not have, made out of the one it has: a seccomp filter in the
// saving child answers some system calls as such a file system would, without running them.

namespace files::test {

struct Refused {
    bool unnamedFiles = false;         // open with O_TMPFILE: EOPNOTSUPP (vfat, many FUSE)
    bool links = false;                // link and linkat: EPERM
    bool renameWithoutReplace = false; // renameat2 with flags: EINVAL
    // Every description lock and flock is granted at once, whoever else holds one (a user-space
    // file system that takes them all as its own).
    bool lockExclusion = false;
};

// Installs the filter in the calling process for good; ends it with status 5 when it cannot.
void RefuseInThisProcess(const Refused& refused);

} // namespace files::test
