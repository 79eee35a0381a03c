/*
 * Ends the process inside a wrapped pwrite or unlink once the call meets the point set beforehand.
 * Both wrappers consult one static record, which a forked child inherits, so a point may be set
 * before or after the fork. Calls that miss the point go through unchanged.
 */
#include "KillPoints.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" ssize_t __real_pwrite(int fd, const void* bytes, size_t count, off_t offset);
extern "C" int __real_unlink(const char* path);

namespace files::test {

namespace {

struct KillPoints {
    bool writing = false;
    dev_t device = 0;
    ino_t inode = 0;
    double share = 0;
    std::string removing;
};

KillPoints& Points() {
    static KillPoints points;
    return points;
}

} // namespace

void DieWritingInto(const std::filesystem::path& file, double share) {
    struct stat status {};
    // The file must exist already, because writes are matched by device and inode, not by name.
    if (::stat(file.c_str(), &status) != 0) {
        std::abort();
    }
    // Carries over the removal point, so both can be set in either order.
    Points() = {true, status.st_dev, status.st_ino, share, Points().removing};
}

void DieRemovingAName(const std::filesystem::path& part) {
    Points().removing = part.native();
}

} // namespace files::test

extern "C" ssize_t __wrap_pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    const files::test::KillPoints& points = files::test::Points();
    struct stat status {};
    if (points.writing && ::fstat(fd, &status) == 0 && status.st_dev == points.device &&
        status.st_ino == points.inode) {
        // Rounds down: 10 bytes at a share of 0.25 write 2, and a share of 0 writes none before
        // the process ends.
        const auto written = static_cast<size_t>(static_cast<double>(count) * points.share);
        if (written > 0 && __real_pwrite(fd, bytes, written, offset) < 0) {
            std::_Exit(2);
        }
        std::_Exit(0);
    }
    return __real_pwrite(fd, bytes, count, offset);
}

extern "C" int __wrap_unlink(const char* path) {
    const std::string& removing = files::test::Points().removing;
    if (!removing.empty() && std::string(path).find(removing) != std::string::npos) {
        std::_Exit(0);
    }
    return __real_unlink(path);
}
