#include "SafeFile.h"

#include "FileIo.h"
#include "NewFile.h"
#include "OldTextCopy.h"
#include "ReplaceByRename.h"
#include "SaveLock.h"
#include "WriteInPlace.h"
#include "vcl/core/Cp1251.h"
#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace fs = std::filesystem;
using namespace vcl::literals;

namespace {

// Messages name the file by its full path as the user gave it: symbolic links are not resolved.
vcl::AnsiString FullPath(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return vcl::FromUtf8Lossy((error ? path : absolute.lexically_normal()).string());
}

vcl::EFOpenError CannotOpen(const fs::path& path) {
    return vcl::EFOpenError(vcl::Format("Cannot open file %s"_ansi, FullPath(path)));
}

vcl::EFCreateError CannotCreate(const fs::path& path) {
    return vcl::EFCreateError(vcl::Format("Cannot create file %s"_ansi, FullPath(path)));
}

vcl::EInvalidOperation CapacityExceeded() {
    return vcl::EInvalidOperation("Text exceeds memo capacity"_ansi);
}

vcl::EWriteError WriteFailed() {
    return vcl::EWriteError("Stream write error"_ansi);
}

// The error a save written straight into its file ends with, if any.
void FinishInPlace(InPlaceOutcome outcome, const fs::path& path) {
    switch (outcome) {
    case InPlaceOutcome::kWritten:
        return;
    case InPlaceOutcome::kCannotOpen:
        throw CannotCreate(path);
    case InPlaceOutcome::kCopyNotWritten:
    case InPlaceOutcome::kWriteFailed:
        throw WriteFailed();
    }
}

// The file a save must replace: `path` itself, or the end of the chain of symbolic links that
// starts there (which need not exist yet); nothing for a chain that loops or cannot be read.
std::optional<fs::path> RealFile(const fs::path& path) {
    constexpr int kMostLinksFollowed = 40;
    fs::path real = path;
    for (int followed = 0;; ++followed) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(real, error);
        if (!fs::is_symlink(status)) {
            return real;
        }
        const fs::path target = fs::read_symlink(real, error);
        if (error || followed == kMostLinksFollowed) {
            return std::nullopt;
        }
        real = target.is_absolute() ? target : real.parent_path() / target;
    }
}

// Read-only is a property of the file, the same for every user: no write bit for anyone (which
// would not stop root), or no write access for us.
bool IsReadOnly(const fs::path& file, const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0;
}

// Whether the regular file at `name`, whose status is `status`, is being written by a save now.
bool IsBeingWritten(const fs::path& name, const struct stat& status) {
    FileDescriptor fd(
        ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    return fd.IsOpen() && ::fstat(fd.Get(), &opened) == 0 && SameFile(opened, status) &&
           !HoldOffWriters(fd.Get());
}

// The new files that our own saves of `file`, killed between naming one and renaming it over the
// file, left under their hidden names: whatever else lies there (another user's, a link, a file
// with a second name, a folder) is not ours to remove, a new file that a save is writing now is
// that save's, and copies of old text stay until the user removes them.
void RemoveOwnLeftoversBeside(const fs::path& file) {
    std::error_code error;
    for (fs::directory_iterator entry(FolderOf(file), error), end; !error && entry != end;
         entry.increment(error)) {
        struct stat status {};
        if (IsHiddenNameFor(file, entry->path()) && ::lstat(entry->path().c_str(), &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_nlink == 1 &&
            !IsBeingWritten(entry->path(), status)) {
            ::unlink(entry->path().c_str());
        }
    }
}

} // namespace

std::vector<fs::path> OldTextCopiesOf(const fs::path& path) {
    const std::optional<fs::path> real = RealFile(path);
    if (!real) {
        return {};
    }
    // A copy beside a file that a save is writing is that save's own, not the trace of one that
    // was interrupted: the copies are looked for while no save can start, or not at all. A file
    // we may not read cannot be locked for reading; its copies are looked for all the same.
    const FileDescriptor fd = OpenRegularForReading(*real);
    if (fd.IsOpen() && !HoldOffWriters(fd.Get())) {
        return {};
    }
    return OldTextCopiesBeside(*real);
}

std::string ReadFile(const fs::path& path, std::size_t capacity) {
    // A file that another program (or a save of ours) is writing under a lock is not read
    // half-written; readers are let in, and no save starts while we read.
    const FileDescriptor fd = OpenRegularForReading(path);
    struct stat info {};
    if (!fd.IsOpen() || !HoldOffWriters(fd.Get()) || ::fstat(fd.Get(), &info) != 0) {
        throw CannotOpen(path);
    }
    // One byte past the capacity tells a file that is too large from one that fits exactly.
    const std::size_t limit = capacity + 1;
    // A file that fits is read into one buffer of its size, plus the byte that shows it grew; a
    // larger one piece by piece, since a zero byte early on may end its text long before the
    // limit.
    constexpr std::size_t kFirstPiece = 64 * 1024;
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    std::size_t piece = size <= capacity ? static_cast<std::size_t>(size) + 1 : kFirstPiece;
    std::string bytes;
    std::size_t filled = 0;
    while (filled < limit) {
        bytes.resize(std::min(limit, filled + piece));
        const ssize_t read = ReadUpTo(fd.Get(), bytes, filled);
        if (read < 0) {
            throw CannotOpen(path);
        }
        const std::size_t zero = bytes.find('\0', filled);
        if (zero < static_cast<std::size_t>(read)) {
            bytes.resize(zero);
            return bytes;
        }
        const bool ended = static_cast<std::size_t>(read) < bytes.size();
        filled = static_cast<std::size_t>(read);
        if (ended) {
            break;
        }
        piece = filled;
    }
    if (filled > capacity) {
        throw CapacityExceeded();
    }
    bytes.resize(filled);
    return bytes;
}

void SaveFile(const fs::path& path, std::string_view bytes) {
    // How a save chooses its way, each way failing before it touches the old file wherever it can:
    // - No file has the name yet: a new file is written unnamed (or under a hidden name) and takes
    //   the name only while nothing has it; where the file system could name it only by a rename
    //   that might replace another file, it is created under the name and written there.
    // - An existing file, locked against other saves, with a single name and an owner, group,
    //   permissions and attributes a new file can take: a new file replaces it by a rename.
    // - Any other existing file (a second name, another user's, a folder that takes no new file,
    //   too little room for two copies) is written in place, under its lock, once a synced copy of
    //   its old text lies beside it; where no copy can be made, the save fails.
    // - Where the file system's locks do not keep others out, only a rename may replace a file.
    const std::optional<fs::path> real = RealFile(path);
    if (!real) {
        throw CannotCreate(path);
    }
    struct stat old {};
    if (::stat(real->c_str(), &old) != 0) {
        if (errno != ENOENT) {
            throw CannotCreate(path);
        }
        RemoveOwnLeftoversBeside(*real);
        switch (ReplaceByRename(*real, nullptr, bytes)) {
        case RenameOutcome::kReplaced:
            return;
        case RenameOutcome::kNotPossible:
            throw CannotCreate(path);
        case RenameOutcome::kNoSafeName:
            FinishInPlace(WriteNewFile(*real, bytes), path);
            return;
        case RenameOutcome::kNoSpace:
        case RenameOutcome::kWriteFailed:
        case RenameOutcome::kNotDurable:
            throw WriteFailed();
        }
    }
    // Replacing a folder, a device or a pipe would destroy it, and a read-only file stays as it is.
    if (!S_ISREG(old.st_mode) || IsReadOnly(*real, old)) {
        throw CannotCreate(path);
    }
    // Held until the new text is in place, whichever way it gets there.
    const std::optional<SaveLock> lock = SaveLock::Take(*real, old);
    if (!lock) {
        throw CannotCreate(path);
    }
    RemoveOwnLeftoversBeside(*real);
    // A second name would keep the old text under a rename; the file itself must change then.
    if (old.st_nlink == 1) {
        switch (ReplaceByRename(*real, &old, bytes)) {
        case RenameOutcome::kReplaced:
            return;
        case RenameOutcome::kWriteFailed:
        case RenameOutcome::kNotDurable:
            throw WriteFailed();
        case RenameOutcome::kNotPossible:
        case RenameOutcome::kNoSafeName:
        case RenameOutcome::kNoSpace:
            break;
        }
    }
    if (!lock->Excludes()) {
        throw CannotCreate(path);
    }
    FinishInPlace(WriteInPlace(*real, old, bytes), path);
}

} // namespace files
