#include "ReplaceByRename.h"

#include "FileAttributes.h"
#include "FileIo.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>

namespace session {

namespace fs = std::filesystem;

namespace {

std::string HiddenName() {
    static std::random_device entropy;
    std::uniform_int_distribution<std::uint64_t> suffix;
    char name[32];
    std::snprintf(name, sizeof name, ".~%016llx.tmp",
                  static_cast<unsigned long long>(suffix(entropy)));
    return name;
}

// Gives the unnamed file open as `fd` the name `name`. Through /proc any user may; without /proc
// only a privileged one.
bool Link(int fd, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// The new file. Unnamed (O_TMPFILE) where the file system allows, so that nothing of it is seen
// in the folder, or left there when the program dies, until it takes its final name; elsewhere a
// hidden name of its own, removed again unless the file takes its final name.
class NewFile {
public:
    // Nothing when the folder takes no new file.
    static std::optional<NewFile> CreateIn(const fs::path& folder, mode_t mode) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) {
            return NewFile(folder, fd, {});
        }
        // EOPNOTSUPP: the file system has no unnamed files; EISDIR: the kernel has none.
        if (errno != EOPNOTSUPP && errno != EISDIR) {
            return std::nullopt;
        }
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            fs::path name = folder / HiddenName();
            const int named = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (named >= 0) {
                return NewFile(folder, named, std::move(name));
            }
            if (errno != EEXIST) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    NewFile(NewFile&&) = default;
    ~NewFile() {
        if (!hiddenName_.empty()) {
            ::unlink(hiddenName_.c_str());
        }
    }

    int Fd() const { return fd_.Get(); }

    // Gives the file its final name, over the file of that name when `replace`. An unnamed file
    // that is to replace another needs a name of its own first (a link cannot take the place of
    // another); a new one is linked straight in, so that it appears whole or not at all.
    bool TakeName(const fs::path& target, bool replace) {
        if (hiddenName_.empty() && !replace) {
            return Link(fd_.Get(), target);
        }
        if (hiddenName_.empty() && !LinkUnderHiddenName()) {
            return false;
        }
        if (::rename(hiddenName_.c_str(), target.c_str()) != 0) {
            return false;
        }
        hiddenName_.clear();
        return true;
    }

private:
    NewFile(fs::path folder, int fd, fs::path hiddenName)
        : folder_(std::move(folder)), fd_(fd), hiddenName_(std::move(hiddenName)) {}

    bool LinkUnderHiddenName() {
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            fs::path name = folder_ / HiddenName();
            if (Link(fd_.Get(), name)) {
                hiddenName_ = std::move(name);
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    fs::path folder_;
    FileDescriptor fd_;
    fs::path hiddenName_; // the name to remove unless the file takes its final one
};

// Makes the new file what the old name promised: the same owner and group (only a privileged user
// may give a file away, and only to groups of their own), the same extended attributes and access
// list, the same permission bits. False when any of it did not take.
bool TakeOverFrom(int fd, const fs::path& target, const struct stat& old) {
    ::fchown(fd, old.st_uid, old.st_gid);
    const std::optional<FileAttributes> attributes = AttributesOf(target);
    if (!attributes || !SetAttributes(fd, *attributes) || ::fchmod(fd, old.st_mode & 07777) != 0) {
        return false;
    }
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777) && AttributesOf(fd) == attributes;
}

RenameOutcome WriteFailure(int error) {
    return error == ENOSPC || error == EDQUOT ? RenameOutcome::kNoSpace
                                              : RenameOutcome::kWriteFailed;
}

// After the rename the new text is in place; making the folder's entry durable is all that is
// left, and a failure there has nothing left to undo.
void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        ::fsync(fd.Get());
    }
}

} // namespace

RenameOutcome ReplaceByRename(const fs::path& target, const struct stat* old,
                              std::string_view bytes) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A replacement starts private and takes the old file's permissions before any byte is
    // written.
    std::optional<NewFile> file = NewFile::CreateIn(folder, old ? 0600 : 0666);
    if (!file || (old && !TakeOverFrom(file->Fd(), target, *old))) {
        return RenameOutcome::kNotPossible;
    }
    if (const int error = WriteAllAt(file->Fd(), bytes, 0)) {
        return WriteFailure(error);
    }
    if (::fsync(file->Fd()) != 0) {
        return WriteFailure(errno);
    }
    if (!file->TakeName(target, old != nullptr)) {
        return RenameOutcome::kNotPossible;
    }
    SyncFolder(folder);
    return RenameOutcome::kReplaced;
}

} // namespace session
