/*
 * Arms one fault at a time in the saving code and lets it strike when that code makes the matching
 * system call. Each choosing function first drops the previous choice, then stores its own where
 * the wrapped pwrite or the sync and unlink hooks consult it. Writes and syncs are matched by
 * device and inode, so the file must already exist when the choice is made; removals are matched
 * by part of the name.
 */
#include "SaveSteps.h"

#include "FailingUnlink.h"
#include "SyncHook.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

extern "C" ssize_t __real_pwrite(int fd, const void* bytes, size_t count, off_t offset);

namespace files::test {

namespace {

// The file a step is chosen in, by its identity, which the save's new names keep.
struct TheFile {
    dev_t device = 0;
    ino_t inode = 0;
};

TheFile Identify(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        std::abort();
    }
    return {status.st_dev, status.st_ino};
}

bool IsOn(int fd, const TheFile& file) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_dev == file.device && status.st_ino == file.inode;
}

// The write chosen to end the process: into which file, after what share of its bytes. The syncs
// and removals go through the hooks the other file tests use.
std::optional<std::pair<TheFile, double>>& DyingWrite() {
    static std::optional<std::pair<TheFile, double>> write;
    return write;
}

std::optional<struct timespec>& ChangedAtFailure() {
    static std::optional<struct timespec> changed;
    return changed;
}

// One choice holds at a time.
void ClearChoices() {
    // ChangedAtFailure is left alone here, so the recorded time can still be read after another
    // choice is made.
    DyingWrite().reset();
    BeforeEachSync({});
    FailNextUnlink({});
}

} // namespace

void DieWritingInto(const std::filesystem::path& file, double share) {
    ClearChoices();
    DyingWrite() = std::pair(Identify(file), share);
}

void DieSyncing(const std::filesystem::path& file) {
    ClearChoices();
    BeforeEachSync([file = Identify(file)](int fd, Sync sync) {
        if (sync == Sync::kFile && IsOn(fd, file)) {
            // _Exit skips destructors, exit handlers and stream flushing, so nothing tidies up
            // after the interrupted save.
            std::_Exit(0);
        }
        return 0;
    });
}

void FailSyncing(const std::filesystem::path& file) {
    ClearChoices();
    ChangedAtFailure().reset();
    BeforeEachSync([file = Identify(file)](int fd, Sync sync) {
        if (sync != Sync::kFile || !IsOn(fd, file)) {
            return 0;
        }
        struct stat status {};
        // Only the first failure records the time; a retry that changes the file again leaves it
        // untouched.
        if (!ChangedAtFailure() && ::fstat(fd, &status) == 0) {
            ChangedAtFailure() = status.st_mtim;
        }
        return EIO;
    });
}

struct timespec ChangedAtFirstFailedSync() {
    if (!ChangedAtFailure()) {
        std::abort();
    }
    return *ChangedAtFailure();
}

void DieRemovingAName(const std::filesystem::path& part) {
    ClearChoices();
    FailNextUnlink([part = part.native()](const char* name) {
        if (std::string(name).find(part) != std::string::npos) {
            std::_Exit(0);
        }
        return false;
    });
}

} // namespace files::test

extern "C" ssize_t __wrap_pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    using namespace files::test;
    const auto& dying = DyingWrite();
    if (dying && IsOn(fd, dying->first)) {
        // The product is cut to whole bytes: 5 bytes at a share of 0.5 write 2, and a share of 0
        // writes none.
        const auto written = static_cast<size_t>(static_cast<double>(count) * dying->second);
        if (written > 0 && __real_pwrite(fd, bytes, written, offset) < 0) {
            // Status 2 tells a failed partial write apart from the planned end, which exits with
            // 0.
            std::_Exit(2);
        }
        std::_Exit(0);
    }
    return __real_pwrite(fd, bytes, count, offset);
}
