#include "WriteInPlace.h"

#include "FileIo.h"
#include "NewFile.h"
#include "OldTextCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <unistd.h>

namespace files {

namespace {

// The file's whole content, or nothing when it cannot be read or held.
std::optional<std::string> ReadAll(int fd, off_t size) {
    try {
        std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
        std::size_t filled = 0;
        while (true) {
            const ssize_t read = ReadUpTo(fd, bytes, filled);
            if (read < 0) {
                return std::nullopt;
            }
            filled = static_cast<std::size_t>(read);
            if (filled < bytes.size()) {
                break;
            }
            bytes.resize(bytes.size() * 2);
        }
        bytes.resize(filled);
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// Writing over the old bytes first and cutting the rest off afterwards keeps the old blocks
// allocated throughout, so that writing the old text back needs no room the file did not have.
// `written` runs once all the bytes are in, before they are synced.
bool Overwrite(int fd, std::string_view bytes, const std::function<void()>& written = {}) {
    if (WriteAllAt(fd, bytes, 0) != 0 || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        return false;
    }
    if (written) {
        written();
    }
    return ::fsync(fd) == 0;
}

// Opens the regular file `file` is, as long as it is still the one `expected` describes.
// Non-blocking, so that a pipe put in its place meanwhile cannot hold the program up.
FileDescriptor OpenSame(const std::filesystem::path& file, const struct stat& expected,
                        int access) {
    FileDescriptor fd(::open(file.c_str(), access | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.IsOpen() &&
        (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || !SameFile(info, expected))) {
        return FileDescriptor();
    }
    return fd;
}

// The old bytes in a synced copy beside the file, or nothing when the folder takes none.
std::optional<NewFile> CopyBeside(const std::filesystem::path& file, const struct stat& status,
                                  std::string_view old) {
    std::optional<NewFile> copy = CopyOldText(file, status, old);
    if (copy) {
        SyncFolder(FolderOf(file), copy->Fd());
    }
    return copy;
}

// Writes the old bytes back after a failure: through `fd` when it is still open, else through
// the file opened again. The copy stays beside the file when that fails too.
InPlaceOutcome Restore(const std::filesystem::path& file, const struct stat& expected,
                       FileDescriptor fd, const std::optional<std::string>& old,
                       std::optional<NewFile>& copy) {
    if (!old) {
        return InPlaceOutcome::kWriteFailed;
    }
    if (!fd.IsOpen()) {
        fd = OpenSame(file, expected, O_WRONLY);
    }
    if (!fd.IsOpen() || !Overwrite(fd.Get(), *old) || !fd.Close()) {
        if (copy) {
            UnmarkFile(*copy);
            copy->Keep();
        }
    }
    return InPlaceOutcome::kWriteFailed;
}

} // namespace

InPlaceOutcome WriteInPlace(const std::filesystem::path& file, const struct stat& expected,
                            std::string_view bytes) {
    // No O_CREAT: a file of another user in a sticky folder (protected_regular) opens only without
    // it, and no O_TRUNC: the old bytes are read first.
    FileDescriptor fd = OpenSame(file, expected, O_RDWR);
    const bool readable = fd.IsOpen();
    if (!readable && errno == EACCES) {
        fd = OpenSame(file, expected, O_WRONLY);
    }
    if (!fd.IsOpen()) {
        return InPlaceOutcome::kCannotOpen;
    }
    struct stat info {};
    std::optional<std::string> old;
    if (readable) {
        old = ::fstat(fd.Get(), &info) == 0 ? ReadAll(fd.Get(), info.st_size) : std::nullopt;
        if (!old) {
            return InPlaceOutcome::kCannotOpen;
        }
    }
    // Removed again on return unless the old text could not be put back.
    std::optional<NewFile> copy = old ? CopyBeside(file, info, *old) : std::nullopt;
    const auto written = [&] {
        if (copy) {
            MarkFileWritten(*copy, file);
        }
    };
    if (!Overwrite(fd.Get(), bytes, written)) {
        return Restore(file, expected, std::move(fd), old, copy);
    }
    // Closing can report a write that failed late; the file is then opened again to restore it.
    if (!fd.Close()) {
        return Restore(file, expected, FileDescriptor(), old, copy);
    }
    if (copy) {
        MarkFileWhole(*copy, file);
    }
    return InPlaceOutcome::kWritten;
}

InPlaceOutcome WriteNewFile(const std::filesystem::path& file, std::string_view bytes) {
    FileDescriptor fd(
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.IsOpen()) {
        return InPlaceOutcome::kCannotOpen;
    }
    if (WriteAllAt(fd.Get(), bytes, 0) != 0 || ::fsync(fd.Get()) != 0) {
        ::unlink(file.c_str());
        return InPlaceOutcome::kWriteFailed;
    }
    SyncFolder(FolderOf(file), fd.Get());
    if (!fd.Close()) {
        ::unlink(file.c_str());
        return InPlaceOutcome::kWriteFailed;
    }
    return InPlaceOutcome::kWritten;
}

} // namespace files
