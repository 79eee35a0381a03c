#include "FailingClose.h"

#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int __real_close(int fd);
extern "C" ssize_t __real_pwrite(int fd, const void* buffer, size_t count, off_t offset);

namespace files::test {

namespace {
bool armed = false;
struct stat failing {};
// The descriptors that wrote to the failing file since it was armed: only a close after a write
// can report a late one.
std::set<int>& Written() {
    static std::set<int> written;
    return written;
}
} // namespace

void FailNextClosingOf(const std::filesystem::path& file) {
    armed = ::stat(file.c_str(), &failing) == 0;
    Written().clear();
}

} // namespace files::test

extern "C" ssize_t __wrap_pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    using namespace files::test;
    struct stat status {};
    if (armed && ::fstat(fd, &status) == 0 && status.st_dev == failing.st_dev &&
        status.st_ino == failing.st_ino) {
        Written().insert(fd);
    }
    return __real_pwrite(fd, buffer, count, offset);
}

extern "C" int __wrap_close(int fd) {
    using namespace files::test;
    const bool fails = armed && Written().erase(fd) == 1;
    const int result = __real_close(fd);
    if (!fails) {
        return result;
    }
    armed = false;
    errno = EIO;
    return -1;
}
