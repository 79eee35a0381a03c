/*
 * Hands each unlink to the real one until the stored predicate accepts a name; that call fails
 * with EIO.
 */
#include "FailingUnlink.h"

#include <cerrno>
#include <utility>

extern "C" int __real_unlink(const char* name);

namespace files::test {

namespace {
std::function<bool(const char*)>& Failing() {
    static std::function<bool(const char*)> failing;
    return failing;
}
} // namespace

void FailNextUnlink(std::function<bool(const char* name)> fails) {
    Failing() = std::move(fails);
}

} // namespace files::test

extern "C" int __wrap_unlink(const char* name) {
    auto& failing = files::test::Failing();
    if (failing && failing(name)) {
        // Cleared on use, so a second try at the same name reaches the real unlink.
        failing = {};
        errno = EIO;
        return -1;
    }
    return __real_unlink(name);
}
