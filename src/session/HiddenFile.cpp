#include "HiddenFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace session {

namespace fs = std::filesystem;

namespace {

// FNV-1a: stable across runs and builds, which the name must be.
std::uint64_t HashOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    }
    return hash;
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

} // namespace

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

fs::path HiddenFile::NameBeside(const fs::path& target, std::string_view kind) {
    char name[40];
    std::snprintf(name, sizeof name, ".~%016llx.%.8s",
                  static_cast<unsigned long long>(HashOf(target.filename().native())),
                  std::string(kind).c_str());
    return FolderOf(target) / name;
}

std::optional<HiddenFile> HiddenFile::CreateBeside(const fs::path& target, std::string_view kind,
                                                   mode_t mode) {
    fs::path name = NameBeside(target, kind);
    const int unnamed = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (unnamed >= 0) {
        return HiddenFile(FileDescriptor(unnamed), std::move(name), false);
    }
    // EOPNOTSUPP: the file system has no unnamed files; EISDIR: the kernel has none.
    if (errno != EOPNOTSUPP && errno != EISDIR) {
        return std::nullopt;
    }
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int named = ::open(name.c_str(), flags, mode);
    // What is there under our name was left by a killed save.
    if (named < 0 && errno == EEXIST && ::unlink(name.c_str()) == 0) {
        named = ::open(name.c_str(), flags, mode);
    }
    if (named < 0) {
        return std::nullopt;
    }
    return HiddenFile(FileDescriptor(named), std::move(name), true);
}

HiddenFile::HiddenFile(FileDescriptor fd, fs::path name, bool named)
    : fd_(std::move(fd)), name_(std::move(name)), named_(named) {}

HiddenFile::HiddenFile(HiddenFile&& other) noexcept
    : fd_(std::move(other.fd_)), name_(std::move(other.name_)),
      named_(std::exchange(other.named_, false)) {}

HiddenFile& HiddenFile::operator=(HiddenFile&& other) noexcept {
    if (this != &other) {
        RemoveName();
        fd_ = std::move(other.fd_);
        name_ = std::move(other.name_);
        named_ = std::exchange(other.named_, false);
    }
    return *this;
}

HiddenFile::~HiddenFile() {
    RemoveName();
}

void HiddenFile::RemoveName() {
    if (std::exchange(named_, false)) {
        ::unlink(name_.c_str());
    }
}

bool HiddenFile::Publish() {
    if (named_) {
        return true;
    }
    // A link cannot take the place of another name: what a killed save left goes first.
    named_ = Link(fd_.Get(), name_) ||
             (errno == EEXIST && ::unlink(name_.c_str()) == 0 && Link(fd_.Get(), name_));
    return named_;
}

bool HiddenFile::TakeName(const fs::path& target, bool replace) {
    // A new file is linked straight in, so that it appears whole or not at all.
    if (!named_ && !replace) {
        return Link(fd_.Get(), target);
    }
    if (!Publish() || ::rename(name_.c_str(), target.c_str()) != 0) {
        return false;
    }
    named_ = false;
    return true;
}

void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        ::fsync(fd.Get());
    }
}

} // namespace session
