#include "ReplaceByRename.h"

#include "FileAttributes.h"
#include "FileIo.h"
#include "NewFile.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace files {

namespace fs = std::filesystem;

namespace {

// Makes the new file what the old name promised: the same owner and group (only a privileged user
// may give a file away, and only to groups of their own), the same extended attributes and access
// list, the same permission bits. False when any of it did not take.
bool TakeOverFrom(int fd, const fs::path& target, const struct stat& old) {
    struct stat now {};
    // Asked only for a change: an unprivileged owner may keep a group they are not a member of.
    if (::fstat(fd, &now) != 0 || ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
                                   ::fchown(fd, old.st_uid, old.st_gid) != 0)) {
        return false;
    }
    const std::optional<FileAttributes> attributes = AttributesOf(target);
    if (!attributes || !SetAttributes(fd, *attributes) || ::fchmod(fd, old.st_mode & 07777) != 0) {
        return false;
    }
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777) && AttributesOf(fd) == attributes;
}

RenameOutcome WriteFailure(int error) {
    return error == ENOSPC || error == EDQUOT ? RenameOutcome::kNoSpace
                                              : RenameOutcome::kWriteFailed;
}

} // namespace

RenameOutcome ReplaceByRename(const fs::path& target, const struct stat* old,
                              std::string_view bytes) {
    // A replacement starts private and takes the old file's permissions before any byte is
    // written.
    std::optional<NewFile> file = NewFile::CreateFor(target, old ? 0600 : 0666);
    if (!file || (old && !TakeOverFrom(file->Fd(), target, *old))) {
        return RenameOutcome::kNotPossible;
    }
    if (const int error = WriteAllAt(file->Fd(), bytes, 0)) {
        return WriteFailure(error);
    }
    if (::fsync(file->Fd()) != 0) {
        return WriteFailure(errno);
    }
    // A new file takes its name only while nothing has it: a file that appeared there since the
    // save looked is another's, and stays.
    if (old ? !file->Replace(target) : !file->TakeFreeName(target)) {
        return !old && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)
                   ? RenameOutcome::kNoSafeName
                   : RenameOutcome::kNotPossible;
    }
    file->Keep();
    // After the rename the new text is in place; making the folder's entry durable is all that is
    // left.
    return SyncFolder(FolderOf(target), file->Fd()) ? RenameOutcome::kReplaced
                                                    : RenameOutcome::kNotDurable;
}

} // namespace files
