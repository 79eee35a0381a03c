#include "SyncHook.h"

#include <utility>

extern "C" int __real_fsync(int fd);

namespace files::test {

namespace {
std::function<void(int)>& Hook() {
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

void BeforeEachSync(std::function<void(int fd)> hook) {
    Hook() = std::move(hook);
}

} // namespace files::test

extern "C" int __wrap_fsync(int fd) {
    if (const auto& hook = files::test::Hook()) {
        hook(fd);
    }
    return __real_fsync(fd);
}
