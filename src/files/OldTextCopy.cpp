#include "OldTextCopy.h"

#include "FileIo.h"

#include <algorithm>
#include <cerrno>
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
constexpr int kMostCopies = 1000;
constexpr std::size_t kNumberRoom = 4; // " 999"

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

bool IsCopyNameOf(const fs::path& file, const std::string& name) {
    const std::string start = BaseOf(file) + std::string(kCopyMark);
    if (!name.starts_with(start) || !name.ends_with(kCopyEnd) ||
        name.size() < start.size() + kCopyEnd.size()) {
        return false;
    }
    const std::string number =
        name.substr(start.size(), name.size() - start.size() - kCopyEnd.size());
    return number.empty() || (number.size() >= 2 && number[0] == ' ' && number[1] != '0' &&
                              std::all_of(number.begin() + 1, number.end(),
                                          [](char c) { return c >= '0' && c <= '9'; }));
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
    if (WriteAllAt(copy->Fd(), old, 0) != 0 || ::fchmod(copy->Fd(), status.st_mode & 0777) != 0 ||
        ::fsync(copy->Fd()) != 0) {
        return std::nullopt;
    }
    for (int number = 1; number <= kMostCopies; ++number) {
        if (copy->TakeFreeName(CopyName(file, number))) {
            return copy;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

std::vector<fs::path> OldTextCopiesBeside(const fs::path& file) {
    std::vector<fs::path> copies;
    std::error_code error;
    for (fs::directory_iterator entry(FolderOf(file), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code kindUnknown;
        if (IsCopyNameOf(file, entry->path().filename().native()) &&
            entry->symlink_status(kindUnknown).type() == fs::file_type::regular) {
            copies.push_back(entry->path());
        }
    }
    std::sort(copies.begin(), copies.end(), [](const fs::path& a, const fs::path& b) {
        return a.native().size() != b.native().size() ? a.native().size() < b.native().size()
                                                      : a < b;
    });
    return copies;
}

} // namespace files
