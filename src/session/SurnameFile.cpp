#include "SurnameFile.h"

#include "vcl/core/Cp1251.h"
#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace session {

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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    bool IsOpen() const { return fd_ >= 0; }
    int Get() const { return fd_; }
    // Closing can report a write that failed late (on network file systems, for instance).
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// Fills `buffer` from `from` up to `buffer.size()` bytes or the end of the file; the count read,
// or nothing on a read error.
std::optional<std::size_t> ReadUpTo(int fd, std::string& buffer, std::size_t from) {
    std::size_t filled = from;
    while (filled < buffer.size()) {
        const ssize_t count = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    return filled;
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

// A new file with a name of its own in `folder`, removed again unless it is renamed over its
// target.
class TemporaryFile {
public:
    // Nothing when the folder takes no new file.
    static std::optional<TemporaryFile> CreateIn(const fs::path& folder, mode_t mode) {
        constexpr int kAttempts = 100;
        std::random_device entropy;
        std::uniform_int_distribution<std::uint64_t> suffix;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, ".~%016llx.tmp",
                          static_cast<unsigned long long>(suffix(entropy)));
            fs::path path = (folder.empty() ? fs::path(".") : folder) / name;
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                return std::optional<TemporaryFile>(std::in_place, std::move(path), fd);
            }
            if (errno != EEXIST) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    TemporaryFile(fs::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }

    // Gives the file the owner (where we may) and the permission bits of `model`.
    bool TakeOwnerAndModeOf(const struct stat& model) {
        // Only a privileged user may give a file away; anyone else's replacement is their own,
        // with the permissions the old file had.
        if (::fchown(fd_.Get(), model.st_uid, model.st_gid) != 0 && errno != EPERM) {
            return false;
        }
        return ::fchmod(fd_.Get(), model.st_mode & 07777) == 0;
    }

    // Every byte on the disk, or false.
    bool WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = ::write(fd_.Get(), bytes.data(), bytes.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        return ::fsync(fd_.Get()) == 0 && fd_.Close();
    }

    bool RenameOver(const fs::path& target) {
        renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    fs::path path_;
    FileDescriptor fd_;
    bool renamed_ = false;
};

// After the rename the new text is in place; making the folder's entry durable is all that is
// left, and a failure there has nothing left to undo.
void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        ::fsync(fd.Get());
    }
}

} // namespace

std::string ReadSurnameFile(const fs::path& path, std::size_t capacity) {
    // Non-blocking, so that opening a pipe nobody writes to returns at once.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw CannotOpen(path);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > capacity) {
        throw CapacityExceeded();
    }
    // One byte more than the file claims: a file that grows while it is read shows up as a full
    // buffer, and reading goes on until the end or one byte past the capacity.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        const std::optional<std::size_t> read = ReadUpTo(fd.Get(), bytes, filled);
        if (!read) {
            throw CannotOpen(path);
        }
        filled = *read;
        if (filled > capacity) {
            throw CapacityExceeded();
        }
        if (filled < bytes.size()) {
            break;
        }
        bytes.resize(std::min(bytes.size() * 2, capacity + 1));
    }
    bytes.resize(filled);
    return bytes;
}

void WriteSurnameFile(const fs::path& path, std::string_view bytes) {
    const std::optional<fs::path> real = RealFile(path);
    if (!real) {
        throw CannotCreate(path);
    }
    struct stat old {};
    const bool exists = ::stat(real->c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        throw CannotCreate(path);
    }
    // Renaming over a folder, a device or a pipe would destroy it, and a read-only file stays as
    // it is.
    if (exists &&
        (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, real->c_str(), W_OK, AT_EACCESS) != 0)) {
        throw CannotCreate(path);
    }
    // A new file gets the usual permissions (the umask applies); a replacement starts private and
    // takes the old file's permissions before any byte is written.
    std::optional<TemporaryFile> temporary =
        TemporaryFile::CreateIn(real->parent_path(), exists ? 0600 : 0666);
    if (!temporary || (exists && !temporary->TakeOwnerAndModeOf(old))) {
        throw CannotCreate(path);
    }
    if (!temporary->WriteAll(bytes)) {
        throw WriteFailed();
    }
    if (!temporary->RenameOver(*real)) {
        throw CannotCreate(path);
    }
    SyncFolder(real->parent_path());
}

} // namespace session
