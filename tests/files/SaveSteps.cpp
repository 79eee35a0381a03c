#include "SaveSteps.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

extern "C" ssize_t __real_pwrite(int fd, const void* bytes, size_t count, off_t offset);
extern "C" int __real_fsync(int fd);
extern "C" int __real_unlink(const char* path);

namespace files::test {

namespace {

enum class Stop { kNone, kDieWriting, kDieSyncing, kFailSyncing, kDieRemoving };

struct Chosen {
    Stop stop = Stop::kNone;
    dev_t device = 0;
    ino_t inode = 0;
    double share = 0;
    std::string part;
    std::optional<struct timespec> changedAtFirstFailedSync;
};

Chosen& TheChoice() {
    static Chosen chosen;
    return chosen;
}

void Choose(Stop stop, const std::filesystem::path& file, double share = 0) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        std::abort();
    }
    TheChoice() = {stop, status.st_dev, status.st_ino, share, {}, {}};
}

// Whether the call on `fd` is the one chosen to stop at `stop`.
bool StopsHere(Stop stop, int fd) {
    struct stat status {};
    return TheChoice().stop == stop && ::fstat(fd, &status) == 0 &&
           status.st_dev == TheChoice().device && status.st_ino == TheChoice().inode;
}

} // namespace

void DieWritingInto(const std::filesystem::path& file, double share) {
    Choose(Stop::kDieWriting, file, share);
}

void DieSyncing(const std::filesystem::path& file) {
    Choose(Stop::kDieSyncing, file);
}

void FailSyncing(const std::filesystem::path& file) {
    Choose(Stop::kFailSyncing, file);
}

struct timespec ChangedAtFirstFailedSync() {
    if (!TheChoice().changedAtFirstFailedSync) {
        std::abort();
    }
    return *TheChoice().changedAtFirstFailedSync;
}

void DieRemovingAName(const std::filesystem::path& part) {
    TheChoice() = {Stop::kDieRemoving, 0, 0, 0, part.native(), {}};
}

} // namespace files::test

extern "C" ssize_t __wrap_pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    using namespace files::test;
    if (StopsHere(Stop::kDieWriting, fd)) {
        const auto written = static_cast<size_t>(static_cast<double>(count) * TheChoice().share);
        if (written > 0 && __real_pwrite(fd, bytes, written, offset) < 0) {
            std::_Exit(2);
        }
        std::_Exit(0);
    }
    return __real_pwrite(fd, bytes, count, offset);
}

extern "C" int __wrap_fsync(int fd) {
    using namespace files::test;
    if (StopsHere(Stop::kDieSyncing, fd)) {
        std::_Exit(0);
    }
    if (StopsHere(Stop::kFailSyncing, fd)) {
        struct stat status {};
        if (!TheChoice().changedAtFirstFailedSync && ::fstat(fd, &status) == 0) {
            TheChoice().changedAtFirstFailedSync = status.st_mtim;
        }
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

extern "C" int __wrap_unlink(const char* path) {
    using namespace files::test;
    if (TheChoice().stop == Stop::kDieRemoving &&
        std::string(path).find(TheChoice().part) != std::string::npos) {
        std::_Exit(0);
    }
    return __real_unlink(path);
}
