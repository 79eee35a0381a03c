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

// The new files that our own saves of `file`, killed between naming one and renaming it over the
// file, left under their hidden names: whatever else lies there (another user's, a link, a folder)
// is not ours to remove, and copies of old text stay until the user removes them. Called only with
// the file's save lock held, so no save of it is under way.
void RemoveOwnLeftoversBeside(const fs::path& file) {
    std::error_code error;
    for (fs::directory_iterator entry(FolderOf(file), error), end; !error && entry != end;
         entry.increment(error)) {
        struct stat status {};
        if (IsHiddenNameFor(file, entry->path()) && ::lstat(entry->path().c_str(), &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_nlink == 1) {
            ::unlink(entry->path().c_str());
        }
    }
}

} // namespace

std::vector<fs::path> OldTextCopiesOf(const fs::path& path) {
    const std::optional<fs::path> real = RealFile(path);
    return real ? OldTextCopiesBeside(*real) : std::vector<fs::path>{};
}

std::string ReadFile(const fs::path& path, std::size_t capacity) {
    // Opening a device or a terminal can do something of its own, so only a regular file is
    // opened. Non-blocking and without taking a terminal, for what may have taken its place
    // between the two looks.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
        throw CannotOpen(path);
    }
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !SameFile(info, named)) {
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
    const std::optional<fs::path> real = RealFile(path);
    if (!real) {
        throw CannotCreate(path);
    }
    struct stat old {};
    if (::stat(real->c_str(), &old) != 0) {
        if (errno != ENOENT) {
            throw CannotCreate(path);
        }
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
            throw WriteFailed();
        case RenameOutcome::kNotPossible:
        case RenameOutcome::kNoSafeName:
        case RenameOutcome::kNoSpace:
            break;
        }
    }
    FinishInPlace(WriteInPlace(*real, old, bytes), path);
}

} // namespace files
