#include "NewFile.h"

#include "SaveLock.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {

namespace fs = std::filesystem;

namespace {

// How many names are tried before a folder is taken to refuse us: each try draws 64 random bits,
// so only names someone keeps taking as fast as we try would use them up.
constexpr int kNamesTried = 16;

// FNV-1a: stable across runs and builds, so that a later save finds what an earlier one left.
// Anyone can work it out, and may put things at such names; that gains them nothing: a save
// creates its file only at a name nobody has, and clears a leftover only when it is a regular
// file of the saver's with one name that no save is writing.
std::uint64_t HashOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    }
    return hash;
}

std::string HiddenPrefixFor(const fs::path& target) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, ".~%016llx-",
                  static_cast<unsigned long long>(HashOf(target.filename().native())));
    return prefix;
}

// Gives the unnamed file open as `fd` the name `name`, which fails when the name is taken.
// Through /proc any user may; without /proc only a privileged one.
bool Link(int fd, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    return errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Moves `from` to `to` unless `to` is taken: in one step where the file system can, else by a
// second name that is then the only one. A file system with neither (none that Linux mounts
// read-write today) gets no name for the file rather than a rename that could replace another.
bool MoveToFreeName(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    if (::unlink(from.c_str()) == 0) {
        return true;
    }
    // A file left with two names would be written in place by every later save, and its hidden
    // one never cleared: it goes back to the one it had. EIO, since the file system failed us.
    ::unlink(to.c_str());
    errno = EIO;
    return false;
}

} // namespace

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

fs::path HiddenNameFor(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return FolderOf(target) / (HiddenPrefixFor(target) + suffix);
}

bool IsHiddenNameFor(const fs::path& target, const fs::path& name) {
    const std::string prefix = HiddenPrefixFor(target);
    const std::string file = name.filename().native();
    return file.size() == prefix.size() + 16 && file.starts_with(prefix);
}

std::optional<NewFile> NewFile::CreateFor(const fs::path& target, mode_t mode) {
    const int unnamed = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (unnamed >= 0) {
        MarkAsBeingWritten(unnamed);
        return NewFile(FileDescriptor(unnamed), target, std::nullopt);
    }
    // EOPNOTSUPP: the file system has no unnamed files; EISDIR: the kernel has none.
    if (errno != EOPNOTSUPP && errno != EISDIR) {
        return std::nullopt;
    }
    for (int tried = 0; tried < kNamesTried; ++tried) {
        fs::path name = HiddenNameFor(target);
        const int named =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (named >= 0) {
            MarkAsBeingWritten(named);
            return NewFile(FileDescriptor(named), target, std::move(name));
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

NewFile::NewFile(FileDescriptor fd, fs::path target, std::optional<fs::path> name)
    : fd_(std::move(fd)), target_(std::move(target)), name_(std::move(name)) {}

NewFile::NewFile(NewFile&& other) noexcept
    : fd_(std::move(other.fd_)), target_(std::move(other.target_)),
      name_(std::exchange(other.name_, std::nullopt)), owned_(other.owned_) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        Remove();
        fd_ = std::move(other.fd_);
        target_ = std::move(other.target_);
        name_ = std::exchange(other.name_, std::nullopt);
        owned_ = other.owned_;
    }
    return *this;
}

NewFile::~NewFile() {
    // Where this fails the save has failed already, or reported the failure of Remove().
    Remove();
}

bool NewFile::Remove() {
    if (!name_ || !owned_ || !fd_.IsOpen()) {
        return true;
    }
    struct stat named {};
    struct stat ours {};
    if (::lstat(name_->c_str(), &named) == 0 && ::fstat(fd_.Get(), &ours) == 0 &&
        SameFile(named, ours) && ::unlink(name_->c_str()) != 0) {
        return false;
    }
    name_.reset();
    return true;
}

bool NewFile::TakeFreeName(const fs::path& name) {
    if (!name_ ? !Link(fd_.Get(), name) : !MoveToFreeName(*name_, name)) {
        return false;
    }
    name_ = name;
    return true;
}

bool NewFile::TakeHiddenName() {
    for (int tried = 0; tried < kNamesTried; ++tried) {
        if (TakeFreeName(HiddenNameFor(target_))) {
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return false;
}

bool NewFile::Replace(const fs::path& target) {
    // A link cannot replace a file: the file first takes a name of its own, which the rename
    // then moves.
    if ((!name_ && !TakeHiddenName()) || ::rename(name_->c_str(), target.c_str()) != 0) {
        return false;
    }
    name_ = target;
    owned_ = false;
    return true;
}

bool SyncFolder(const fs::path& folder, int fdInFolder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen() && ::fsync(fd.Get()) == 0) {
        return true;
    }
    return ::syncfs(fdInFolder) == 0;
}

} // namespace files
