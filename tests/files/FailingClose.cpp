#include "FailingClose.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

extern "C" int __real_close(int fd);

namespace files::test {

namespace {
bool armed = false;
struct stat failing {};
} // namespace

void FailNextClosingOf(const std::filesystem::path& file) {
    armed = ::stat(file.c_str(), &failing) == 0;
}

} // namespace files::test

extern "C" int __wrap_close(int fd) {
    using namespace files::test;
    struct stat status {};
    const bool fails = armed && ::fstat(fd, &status) == 0 && status.st_dev == failing.st_dev &&
                       status.st_ino == failing.st_ino &&
                       (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
    const int result = __real_close(fd);
    if (!fails) {
        return result;
    }
    armed = false;
    errno = EIO;
    return -1;
}
