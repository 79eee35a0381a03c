#include "OldTextCopy.h"

#include "FileIo.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFamily = ".fam";
constexpr std::string_view kCopyMark = " (копия до сохранения";
constexpr std::string_view kCopyEnd = ").fam";
// Room a copy name needs beyond the file's own name: the mark, a number, the end.
constexpr std::size_t kMostNameBytes = 255;
// Copies are made and looked for under this many names at most, so that names planted by others
// cost a bounded number of tries and a folder that cannot be listed is searched in bounded time.
constexpr int kMostCopies = 1000;
constexpr std::size_t kNumberRoom = 5; // " 1000"

// The part of the file's name that its copies start with: the name without ".fam", cut where
// needed (between whole UTF-8 characters) so that every copy name fits the folder's limit.
std::string BaseOf(const fs::path& file) {
    std::string base = file.filename().native();
    if (base.size() > kFamily.size() && base.ends_with(kFamily)) {
        base.resize(base.size() - kFamily.size());
    }
    const std::size_t room = kMostNameBytes - kCopyMark.size() - kNumberRoom - kCopyEnd.size();
    if (base.size() > room) {
        base.resize(room);
        while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) {
            base.pop_back();
        }
        if (!base.empty() && static_cast<unsigned char>(base.back()) >= 0xC0) {
            base.pop_back();
        }
    }
    return base;
}

fs::path CopyName(const fs::path& file, int number) {
    std::string name = BaseOf(file);
    name += kCopyMark;
    if (number > 1) {
        name += ' ' + std::to_string(number);
    }
    name += kCopyEnd;
    return FolderOf(file) / name;
}

// The number in `name` when it is a copy name of `file`: 1 for the name without one.
std::optional<int> CopyNumberOf(const fs::path& file, std::string_view name) {
    const std::string start = BaseOf(file) + std::string(kCopyMark);
    if (!name.starts_with(start) || !name.ends_with(kCopyEnd) ||
        name.size() < start.size() + kCopyEnd.size()) {
        return std::nullopt;
    }
    const std::string_view number =
        name.substr(start.size(), name.size() - start.size() - kCopyEnd.size());
    if (number.empty()) {
        return 1;
    }
    if (number.size() < 2 || number.size() > kNumberRoom || number[0] != ' ' || number[1] == '0' ||
        !std::all_of(number.begin() + 1, number.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int value = std::stoi(std::string(number.substr(1)));
    return value >= 2 && value <= kMostCopies ? std::optional(value) : std::nullopt;
}

// The numbers of the names beside `file` that copies may have, in order. A folder that can be
// read is listed once, which costs less than a look-up of every name (on a network file system,
// each one a question to the server); one that cannot (mode 0333) still lets every name be tried.
std::vector<int> CopyNumbersBeside(const fs::path& file) {
    std::vector<int> numbers;
    std::error_code error;
    fs::directory_iterator entry(FolderOf(file), error);
    if (error) {
        for (int number = 1; number <= kMostCopies; ++number) {
            numbers.push_back(number);
        }
        return numbers;
    }
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
        if (const std::optional<int> number =
                CopyNumberOf(file, entry->path().filename().native())) {
            numbers.push_back(*number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// How far past the file's modification time a copy's is set, for each step of the save.
constexpr long kSyncedMark = 1;
constexpr long kWrittenMark = 2;

struct timespec Past(struct timespec time, long nanoseconds) {
    time.tv_nsec += nanoseconds;
    if (time.tv_nsec >= 1'000'000'000) {
        time.tv_nsec -= 1'000'000'000;
        ++time.tv_sec;
    }
    return time;
}

void Mark(const NewFile& copy, const fs::path& file, long nanoseconds) {
    struct stat written {};
    if (::stat(file.c_str(), &written) == 0) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, Past(written.st_mtim, nanoseconds)};
        const int unmarked = ::futimens(copy.Fd(), times);
        // Unmarked, the file is only not known to be whole.
        static_cast<void>(unmarked);
    }
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Earlier(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// Whether the two files hold the same bytes, read piece by piece so that two large files need
// little memory.
bool SameBytes(const fs::path& a, const fs::path& b) {
    const FileDescriptor fdA = OpenRegularForReading(a);
    const FileDescriptor fdB = OpenRegularForReading(b);
    struct stat statusA {};
    struct stat statusB {};
    if (!fdA.IsOpen() || !fdB.IsOpen() || ::fstat(fdA.Get(), &statusA) != 0 ||
        ::fstat(fdB.Get(), &statusB) != 0 || statusA.st_size != statusB.st_size) {
        return false;
    }
    constexpr std::size_t kPiece = 256 * 1024;
    std::string pieceA(kPiece, '\0');
    std::string pieceB(kPiece, '\0');
    while (true) {
        const ssize_t readA = ReadUpTo(fdA.Get(), pieceA, 0);
        const ssize_t readB = ReadUpTo(fdB.Get(), pieceB, 0);
        if (readA < 0 || readA != readB ||
            pieceA.compare(0, static_cast<std::size_t>(readA), pieceB, 0,
                           static_cast<std::size_t>(readB)) != 0) {
            return false;
        }
        if (static_cast<std::size_t>(readA) < kPiece) {
            return true;
        }
    }
}

} // namespace

std::optional<NewFile> CopyOldText(const fs::path& file, const struct stat& status,
                                   std::string_view old) {
    // Private until it is whole and the file's owner's.
    std::optional<NewFile> copy = NewFile::CreateFor(file, 0600);
    if (!copy) {
        return std::nullopt;
    }
    // Only a privileged saver may give the copy to the file's owner; anyone may give it a group of
    // their own. A copy that stays the saver's still gets the file's mode, which lets the owner
    // read it wherever the owner could read the file.
    if ((status.st_uid != ::geteuid() || status.st_gid != ::getegid()) &&
        ::fchown(copy->Fd(), status.st_uid, status.st_gid) != 0) {
        const int keptTheSaversGroup = ::fchown(copy->Fd(), static_cast<uid_t>(-1), status.st_gid);
        static_cast<void>(keptTheSaversGroup);
    }
    if (WriteAllAt(copy->Fd(), old, 0) == 0 && ::fchmod(copy->Fd(), status.st_mode & 0777) == 0 &&
        ::fsync(copy->Fd()) == 0) {
        for (int number = 1; number <= kMostCopies; ++number) {
            if (copy->TakeFreeName(CopyName(file, number))) {
                return copy;
            }
            if (errno != EEXIST) {
                break;
            }
        }
    }
    // Removing a hidden name the copy waited under must not change why it failed.
    const int failure = errno;
    copy.reset();
    errno = failure;
    return std::nullopt;
}

void MarkFileWritten(const NewFile& copy, const fs::path& file) {
    Mark(copy, file, kWrittenMark);
}

void MarkFileWhole(const NewFile& copy, const fs::path& file) {
    Mark(copy, file, kSyncedMark);
}

void UnmarkFile(const NewFile& copy) {
    // Now is later than the file's time, which also voids what other copies say of it.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    const int unmarked = ::futimens(copy.Fd(), times);
    static_cast<void>(unmarked);
}

std::vector<fs::path> OldTextCopiesBeside(const fs::path& file) {
    struct stat fileStatus {};
    const bool fileThere = ::stat(file.c_str(), &fileStatus) == 0;
    std::vector<fs::path> copies;
    for (const int number : CopyNumbersBeside(file)) {
        fs::path name = CopyName(file, number);
        struct stat status {};
        if (::lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_nlink == 1 &&
            (status.st_uid == ::geteuid() || (fileThere && status.st_uid == fileStatus.st_uid))) {
            copies.push_back(std::move(name));
        }
    }
    return copies;
}

TextBesideCopies TextOfFileBeside(const fs::path& file, const std::vector<fs::path>& copies) {
    struct stat fileStatus {};
    if (::stat(file.c_str(), &fileStatus) != 0) {
        return errno == ENOENT ? TextBesideCopies::kGone : TextBesideCopies::kMayBeIncomplete;
    }
    if (copies.empty()) {
        return TextBesideCopies::kMayBeIncomplete;
    }
    // A copy made after the mark, or within the same tick of the clock as the file's last write,
    // may belong to a save that changed the file without moving its time: the mark is void then.
    bool synced = false;
    bool written = false;
    bool madeSince = false;
    for (const fs::path& copy : copies) {
        struct stat status {};
        if (::lstat(copy.c_str(), &status) != 0) {
            continue;
        }
        if (SameTime(status.st_mtim, Past(fileStatus.st_mtim, kSyncedMark))) {
            synced = true;
        } else if (SameTime(status.st_mtim, Past(fileStatus.st_mtim, kWrittenMark))) {
            written = true;
        } else if (!Earlier(status.st_mtim, fileStatus.st_mtim)) {
            madeSince = true;
        }
    }
    if (synced && !madeSince) {
        return TextBesideCopies::kWhole;
    }
    if (written && !madeSince) {
        return TextBesideCopies::kWritten;
    }
    return SameBytes(file, copies.front()) ? TextBesideCopies::kSameAsOldestCopy
                                           : TextBesideCopies::kMayBeIncomplete;
}

} // namespace files
