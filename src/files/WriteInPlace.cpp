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

// Whether a copy that could not be made failed for want of room or in writing (rather than at
// creating it, in a folder that takes no new file).
bool FailedInWriting(int error) {
    return error == ENOSPC || error == EDQUOT || error == EIO || error == EFBIG;
}

// Writes the old bytes back after a failure: through `fd` when it is still open, else through
// the file opened again. The copy stays beside the file when that fails too.
InPlaceOutcome Restore(const std::filesystem::path& file, const struct stat& expected,
                       FileDescriptor fd, std::string_view old, NewFile& copy) {
    if (!fd.IsOpen()) {
        fd = OpenSameForWriting(file, expected);
    }
    if (!fd.IsOpen() || !Overwrite(fd.Get(), old) || !fd.Close()) {
        UnmarkFile(copy);
        copy.Keep();
    }
    return InPlaceOutcome::kWriteFailed;
}

} // namespace

InPlaceOutcome WriteInPlace(const std::filesystem::path& file, const struct stat& expected,
                            std::string_view bytes) {
    // No O_CREAT: a file of another user in a sticky folder (protected_regular) opens only without
    // it, and no O_TRUNC: the old bytes are read first.
    FileDescriptor fd = OpenSameForWriting(file, expected);
    struct stat info {};
    std::optional<std::string> old;
    // A file we may write but not read has opened write-only, and its old bytes cannot be read.
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || !(old = ReadAll(fd.Get(), info.st_size))) {
        return InPlaceOutcome::kCannotOpen;
    }
    // The old bytes are written over only once a complete, synced copy of them lies beside the
    // file; where none can be made, the file is left untouched. Removed again on return unless
    // the old text could not be put back.
    std::optional<NewFile> copy = CopyOldText(file, info, *old);
    if (!copy) {
        return FailedInWriting(errno) ? InPlaceOutcome::kCopyNotWritten
                                      : InPlaceOutcome::kCannotOpen;
    }
    if (!SyncFolder(FolderOf(file), copy->Fd())) {
        return InPlaceOutcome::kCopyNotWritten;
    }
    const auto written = [&] { MarkFileWritten(*copy, file); };
    if (!Overwrite(fd.Get(), bytes, written)) {
        return Restore(file, expected, std::move(fd), *old, *copy);
    }
    // Closing can report a write that failed late; the file is then opened again to restore it.
    if (!fd.Close()) {
        return Restore(file, expected, FileDescriptor(), *old, *copy);
    }
    MarkFileWhole(*copy, file);
    // A copy that stayed would be told as the trace of an interrupted save, so the save has not
    // succeeded until it is gone.
    if (!copy->Remove()) {
        return Restore(file, expected, FileDescriptor(), *old, *copy);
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
    if (!SyncFolder(FolderOf(file), fd.Get()) || !fd.Close()) {
        ::unlink(file.c_str());
        return InPlaceOutcome::kWriteFailed;
    }
    return InPlaceOutcome::kWritten;
}

} // namespace files
