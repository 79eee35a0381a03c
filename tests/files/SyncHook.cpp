/*
 * Puts one replaceable hook in front of the wrapped fsync and syncfs: the real call runs only when
 * the hook is empty or returns 0.
 */
#include "SyncHook.h"

#include <cerrno>
#include <utility>

extern "C" int __real_fsync(int fd);
extern "C" int __real_syncfs(int fd);

namespace files::test {

namespace {
std::function<int(int, Sync)>& Hook() {
    static std::function<int(int, Sync)> hook;
    return hook;
}

// Runs the hook; false, with errno set, when it makes the sync fail.
bool Proceeds(int fd, Sync sync) {
    const int error = Hook() ? Hook()(fd, sync) : 0;
    if (error != 0) {
        // Set before the wrappers return -1, so the caller sees a failed sync just as the system
        // reports one.
        errno = error;
        return false;
    }
    return true;
}
} // namespace

void BeforeEachSync(std::function<int(int fd, Sync sync)> hook) {
    Hook() = std::move(hook);
}

} // namespace files::test

extern "C" int __wrap_fsync(int fd) {
    return files::test::Proceeds(fd, files::test::Sync::kFile) ? __real_fsync(fd) : -1;
}

extern "C" int __wrap_syncfs(int fd) {
    return files::test::Proceeds(fd, files::test::Sync::kFileSystem) ? __real_syncfs(fd) : -1;
}
