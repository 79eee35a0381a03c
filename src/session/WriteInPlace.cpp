#include "WriteInPlace.h"

#include "FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace session {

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
bool Overwrite(int fd, std::string_view bytes) {
    return WriteAllAt(fd, bytes, 0) == 0 &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

} // namespace

InPlaceOutcome WriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
    // No O_CREAT: a file of another user in a sticky folder (protected_regular) opens only without
    // it, and no O_TRUNC: the old bytes are read first.
    FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    const bool readable = fd.IsOpen();
    if (!readable && errno == EACCES) {
        fd = FileDescriptor(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    }
    struct stat info {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return InPlaceOutcome::kCannotOpen;
    }
    std::optional<std::string> old;
    if (readable) {
        old = ReadAll(fd.Get(), info.st_size);
        if (!old) {
            return InPlaceOutcome::kCannotOpen;
        }
    }
    if (!Overwrite(fd.Get(), bytes)) {
        if (old) {
            Overwrite(fd.Get(), *old);
        }
        return InPlaceOutcome::kWriteFailed;
    }
    return fd.Close() ? InPlaceOutcome::kWritten : InPlaceOutcome::kWriteFailed;
}

} // namespace session
