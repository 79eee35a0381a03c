// Saving over every kind of file a user may point the save dialog at, on disks that fill up or
// fail, beside what others left at the names a save wants and while other programs hold locks, each
// case run by the user it concerns (an unprivileged one where rights matter), and checked the same
// way: the error and its message, the target's bytes, owner, group, permissions, access list and
// attributes afterwards (down to its change time where the save must not have touched it), every
// other name of the file, and nothing else in the folder changed, added or left behind but what
// the save must clear.

#include "ChildProcess.h"
#include "FailingUnlink.h"
#include "LockHolder.h"
#include "RefusedCalls.h"
#include "SyncHook.h"
#include "files/FileAttributes.h"
#include "files/NewFile.h"
#include "files/SafeFile.h"
#include "support/TemporaryFolder.h"
#include "vcl/core/Exceptions.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace files {
namespace {

namespace fs = std::filesystem;
using test::Failure;
using test::User;

const std::string kOld = "old list, a little longer than the new one\r\n";
const std::string kNew = "new list\r\n";

bool WeAreRoot() {
    return ::geteuid() == 0;
}

// Who takes part: the saver (an unused user id when we are root, else ourselves) and, where we may
// make one, another user who owns files the saver may only write.
struct Users {
    std::optional<User> saver = WeAreRoot() ? std::optional(test::UnusedUser(0)) : std::nullopt;
    std::optional<User> other = WeAreRoot() ? std::optional(test::UnusedUser(1)) : std::nullopt;
};

// A fresh folder anyone may enter, with a small file system mounted in it on request.
class Scene {
public:
    Scene() { fs::permissions(folder_.Path(), fs::perms(0755)); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() {
        kept_.clear();
        if (!mountPoint_.empty()) {
            ::umount2(mountPoint_.c_str(), MNT_DETACH);
        }
    }

    const fs::path& Root() const { return folder_.Path(); }

    fs::path Folder(const fs::path& path, mode_t mode, const std::optional<User>& owner) {
        fs::create_directories(path);
        Own(path, owner);
        ::chmod(path.c_str(), mode);
        return path;
    }

    fs::path File(const fs::path& path, std::string_view bytes, mode_t mode,
                  const std::optional<User>& owner) {
        testing_support::WriteBytes(path, bytes);
        Own(path, owner);
        ::chmod(path.c_str(), mode);
        return path;
    }

    fs::path Pipe(const fs::path& path, const std::optional<User>& owner) {
        ::mkfifo(path.c_str(), 0644);
        Own(path, owner);
        return path;
    }

    // A symbolic link at `path` to `target`, owned by `owner`.
    fs::path Link(const fs::path& path, const fs::path& target, const std::optional<User>& owner) {
        fs::create_symlink(target, path);
        if (owner && ::lchown(path.c_str(), owner->uid, owner->gid) != 0) {
            throw std::runtime_error("cannot give " + path.string() + " away");
        }
        return path;
    }

    // Keeps `thing` (another program holding a lock, say) until the scene ends.
    void Keep(std::shared_ptr<void> thing) { kept_.push_back(std::move(thing)); }

    // A tmpfs of `size` bytes owned by `owner`; nothing when we may not mount one.
    std::optional<fs::path> SmallDisk(std::size_t size, const std::optional<User>& owner) {
        const fs::path point = Root() / "disk";
        fs::create_directory(point);
        std::string options = "size=" + std::to_string(size) + ",mode=0755";
        if (owner) {
            options += ",uid=" + std::to_string(owner->uid) + ",gid=" + std::to_string(owner->gid);
        }
        if (::mount("tmpfs", point.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            return std::nullopt;
        }
        mountPoint_ = point;
        return point;
    }

private:
    static void Own(const fs::path& path, const std::optional<User>& owner) {
        if (owner && ::chown(path.c_str(), owner->uid, owner->gid) != 0) {
            throw std::runtime_error("cannot give " + path.string() + " away");
        }
    }

    testing_support::TemporaryFolder folder_;
    fs::path mountPoint_;
    std::vector<std::shared_ptr<void>> kept_;
};

// What a case builds: the path to save to, or why the case cannot be had here.
struct Prepared {
    fs::path target;
    std::string skip = {};
    // What the save must remove beside the file (leftovers of killed saves of ours), by path.
    std::set<fs::path> removed = {};
};

// Fills the file system of `folder` until not a byte more fits.
void FillUp(const fs::path& folder) {
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    for (char byte = 'f'; ::write(fd, &byte, 1) == 1;) {
    }
    ::close(fd);
}

// Fills the file system of `folder` until only `left` bytes are free.
void FillUpLeaving(const fs::path& folder, std::size_t left) {
    struct statvfs disk {};
    ::statvfs(folder.c_str(), &disk);
    const std::size_t free = disk.f_bavail * disk.f_frsize;
    if (free > left) {
        testing_support::WriteBytes(folder / "filler", std::string(free - left, 'f'));
    }
}

// A list of `size` bytes on a file system of 256 KiB that has `left` bytes of room left (none at
// all for 0).
Prepared OldListOnASmallDisk(Scene& scene, const Users& users, std::size_t size, std::size_t left,
                             nlink_t names = 1) {
    const std::optional<fs::path> disk = scene.SmallDisk(256 * 1024, users.saver);
    if (!disk) {
        return {{}, "may not mount a small file system"};
    }
    const fs::path folder = scene.Folder(*disk / "lists", 0755, users.saver);
    const fs::path file = scene.File(folder / "one.fam", std::string(size, 'o'), 0644, users.saver);
    if (names == 2) {
        fs::create_hard_link(file, folder / "second name.fam");
    }
    if (left == 0) {
        FillUp(*disk);
    } else {
        FillUpLeaving(*disk, left);
    }
    return {file};
}

// A 96 KiB list on a file system of 256 KiB that has no room left.
Prepared OldListOnAFullDisk(Scene& scene, const Users& users) {
    return OldListOnASmallDisk(scene, users, 96 * 1024, 0);
}

void RefuseUnnamedFiles() {
    test::RefuseInThisProcess({.unnamedFiles = true});
}

// Leaves a new file no way to a name but a rename that could replace another: no unnamed files, no
// links, no rename that refuses to replace (as on a network or user-space file system without
// them).
void RefuseEverySafeNaming() {
    test::RefuseInThisProcess({.unnamedFiles = true, .links = true, .renameWithoutReplace = true});
}

// A file system where a new file gets its name by a second name and the removal of its first.
void RefuseUnnamedFilesAndTheRenameThatKeeps() {
    test::RefuseInThisProcess({.unnamedFiles = true, .renameWithoutReplace = true});
}

// Locks that every descriptor is granted, whoever holds them.
void GrantEveryLock() {
    test::RefuseInThisProcess({.lockExclusion = true});
}

void LimitFileSizeTo1000Bytes() {
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN); // the write itself fails with EFBIG
}

// What another program writes at the name of a new file once the save has written its text, just
// before the new file would take that name.
const std::string kAppeared = "someone else's file\r\n";

Prepared NewFileWhileAnotherAppears(Scene& s, const Users& u) {
    const fs::path target = s.Folder(s.Root() / "mine", 0755, u.saver) / "list.fam";
    test::BeforeEachSync([target](int, test::Sync) {
        if (!fs::exists(target)) {
            testing_support::WriteBytes(target, kAppeared);
        }
        return 0;
    });
    return {target};
}

// What may lie at the name the copy of the old text would take, put there by someone else.
enum class Planted { kOtherUsersFile, kLinkToAVictim, kPipe, kFolder };

// A list with a second name (so that it is written in place, with a copy of its old text beside
// it) in a folder anyone may add to, where something else already has the copy's name.
Prepared InPlaceWithTheCopyNameTaken(Scene& s, const Users& u, Planted planted) {
    const fs::path folder = s.Folder(s.Root() / "shared", 01777, std::nullopt);
    const fs::path file = s.File(folder / "list.fam", kOld, 0644, u.saver);
    fs::create_hard_link(file, folder / "second name.fam");
    const fs::path taken = folder / "list (копия до сохранения).fam";
    switch (planted) {
    case Planted::kOtherUsersFile:
        if (!u.other) {
            return {{}, "needs root to make another user's file"};
        }
        s.File(taken, "theirs", 0644, u.other);
        break;
    case Planted::kLinkToAVictim:
        s.File(s.Root() / "victim", "the victim's text", 0666, std::nullopt);
        fs::create_symlink(s.Root() / "victim", taken);
        break;
    case Planted::kPipe:
        ::mkfifo(taken.c_str(), 0666);
        break;
    case Planted::kFolder:
        s.Folder(taken, 0755, u.other);
        s.File(taken / "inside", "kept", 0644, u.other);
        break;
    }
    return {file};
}

// A table row's preparation for the above.
std::function<Prepared(Scene&, const Users&)> CopyNameTakenBy(Planted planted) {
    return
        [planted](Scene& s, const Users& u) { return InPlaceWithTheCopyNameTaken(s, u, planted); };
}

enum class Saver { kUser, kRoot };

// The saver's list in a folder of the saver's, with a second name when asked: the way a save takes
// follows (a second name is written in place).
Prepared OwnList(Scene& s, const Users& u, nlink_t names) {
    const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
    const fs::path file = s.File(folder / "list.fam", kOld, 0640, u.saver);
    if (names == 2) {
        fs::create_hard_link(file, folder / "second name.fam");
    }
    return {file};
}

// The syncs a disk that fails may refuse.
enum class FailingSync {
    kOfNewFiles,                  // a file other than the list itself
    kOfTheList,                   // the list's own, once
    kOfFolders,                   // a folder's, while syncing its whole file system works
    kOfFoldersAndTheirFileSystem, // both ways of making a folder's entries durable
};

bool IsFolder(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// The saver's list (a new name when `names` is 0) on a disk whose syncs fail as `failing` says.
std::function<Prepared(Scene&, const Users&)> SyncsFail(FailingSync failing, nlink_t names) {
    return [failing, names](Scene& s, const Users& u) {
        const Prepared prepared =
            names == 0 ? Prepared{s.Folder(s.Root() / "mine", 0755, u.saver) / "list.fam"}
                       : OwnList(s, u, names);
        struct stat list {};
        ::stat(prepared.target.c_str(), &list);
        auto failedTheList = std::make_shared<bool>(false);
        test::BeforeEachSync([=](int fd, test::Sync sync) {
            struct stat status {};
            ::fstat(fd, &status);
            const bool isTheList = names != 0 && status.st_ino == list.st_ino;
            switch (failing) {
            case FailingSync::kOfNewFiles:
                return sync == test::Sync::kFile && S_ISREG(status.st_mode) && !isTheList ? EIO : 0;
            case FailingSync::kOfTheList:
                return sync == test::Sync::kFile && isTheList &&
                               !std::exchange(*failedTheList, true)
                           ? EIO
                           : 0;
            case FailingSync::kOfFolders:
                return sync == test::Sync::kFile && IsFolder(fd) ? EIO : 0;
            case FailingSync::kOfFoldersAndTheirFileSystem:
                return sync == test::Sync::kFileSystem || IsFolder(fd) ? EIO : 0;
            }
            return 0;
        });
        return prepared;
    };
}

// The saver's list (a new name when `names` is 0) where the next removal of a name of the save's
// own that ends with `ending` fails.
std::function<Prepared(Scene&, const Users&)> RemovalFails(std::string ending, nlink_t names) {
    return [ending, names](Scene& s, const Users& u) {
        const Prepared prepared =
            names == 0 ? Prepared{s.Folder(s.Root() / "mine", 0755, u.saver) / "list.fam"}
                       : OwnList(s, u, names);
        const fs::path target = prepared.target;
        test::FailNextUnlink([=](const char* name) {
            const fs::path path = name;
            return path.parent_path() == target.parent_path() && path != target &&
                   std::string_view(name).ends_with(ending);
        });
        return prepared;
    };
}

// The saver's list, which another program holds locked with `lock`.
std::function<Prepared(Scene&, const Users&)> LockedByAnotherProgram(test::Lock lock) {
    return [lock](Scene& s, const Users& u) {
        const Prepared prepared = OwnList(s, u, 1);
        s.Keep(std::make_shared<test::LockHolder>(prepared.target, lock));
        return prepared;
    };
}

// What lies at a hidden name of the kind a new file waits under.
enum class AtAHiddenName {
    kOwnLeftover,           // a whole new file of the saver's that a killed save left
    kOwnLeftoverOfANewName, // the same, beside a name no file has yet
    kOtherUsersFile,
    kOtherUsersFileOfANewName,
    kLinkToOurFile,
    kOurFileWithASecondName,
    kOurPipe,
    kOurFileForAnotherName, // at the hidden name of another file of the folder
    kOurFileBeingWritten,   // a new file that a save is writing now
};

// The list (for the root saver, root's) beside something at a hidden name of its own.
std::function<Prepared(Scene&, const Users&)> Beside(AtAHiddenName what, Saver saver) {
    return [what, saver](Scene& s, const Users& u) -> Prepared {
        const std::optional<User> owner = saver == Saver::kUser ? u.saver : std::nullopt;
        const fs::path folder = s.Folder(s.Root() / "mine", 0755, owner);
        const fs::path target = folder / "list.fam";
        const bool newName = what == AtAHiddenName::kOwnLeftoverOfANewName ||
                             what == AtAHiddenName::kOtherUsersFileOfANewName;
        if (!newName) {
            s.File(target, kOld, 0640, owner);
        }
        const fs::path hidden = HiddenNameFor(target);
        const std::string leftover = "a whole new list a killed save left\r\n";
        switch (what) {
        case AtAHiddenName::kOwnLeftover:
        case AtAHiddenName::kOwnLeftoverOfANewName:
            s.File(hidden, leftover, 0640, owner);
            return {target, {}, {hidden}};
        case AtAHiddenName::kOtherUsersFile:
        case AtAHiddenName::kOtherUsersFileOfANewName:
            if (!u.other) {
                return {{}, "needs root to make another user's file"};
            }
            s.File(hidden, "theirs", 0644, u.other);
            break;
        case AtAHiddenName::kLinkToOurFile:
            s.Link(hidden, s.File(folder / "ours.fam", "ours", 0644, owner), owner);
            break;
        case AtAHiddenName::kOurFileWithASecondName:
            fs::create_hard_link(s.File(hidden, leftover, 0644, owner), folder / "kept.fam");
            break;
        case AtAHiddenName::kOurPipe:
            s.Pipe(hidden, owner);
            break;
        case AtAHiddenName::kOurFileForAnotherName:
            s.File(HiddenNameFor(folder / "other.fam"), leftover, 0644, owner);
            break;
        case AtAHiddenName::kOurFileBeingWritten:
            s.File(hidden, leftover, 0644, owner);
            s.Keep(std::make_shared<test::LockHolder>(hidden, test::Lock::kOpenFileWrite));
            break;
        }
        return {target};
    };
}

enum class Outcome {
    kSaved,
    kCannotCreate,
    kWriteError,            // the old file untouched, down to its change time
    kWriteErrorOldTextBack, // the old file's bytes written over and then back
    kWriteErrorNewTextKept, // the new text has the name, but the folder could not be synced
};

struct SaveCase {
    const char* name;
    Saver saver;
    std::function<Prepared(Scene&, const Users&)> prepare;
    std::string text; // the list saved
    Outcome outcome;
    std::function<void()> inSaver = {}; // run by the saving process before it takes its user
    std::string appearsMeanwhile = {};  // what another program puts at the name during the save
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

const SaveCase kSaveCases[] = {
    {"NewFile", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         return {s.Folder(s.Root() / "mine", 0755, u.saver) / "list.fam"};
     },
     kNew, Outcome::kSaved},
    {"NewFileFromAnEmptyList", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         return {s.Folder(s.Root() / "mine", 0755, u.saver) / "empty.fam"};
     },
     "", Outcome::kSaved},
    {"ExistingFile", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
         return {s.File(folder / "list.fam", kOld, 0640, u.saver)};
     },
     kNew, Outcome::kSaved},
    {"WritableFileInAFolderWeMayNotWrite", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "locked", 0755, u.saver);
         const fs::path file = s.File(folder / "list.fam", kOld, 0644, u.saver);
         fs::permissions(folder, fs::perms(0555));
         return {file};
     },
     kNew, Outcome::kCannotCreate},
    {"NewNameInAFolderWeMayNotWrite", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         return {s.Folder(s.Root() / "locked", 0555, u.saver) / "list.fam"};
     },
     kNew, Outcome::kCannotCreate},
    {"OtherUsersWritableFileInAStickyFolder", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         if (!u.other) {
             return {{}, "needs root to make another user's file"};
         }
         const fs::path folder = s.Folder(s.Root() / "shared", 01777, std::nullopt);
         return {s.File(folder / "list.fam", kOld, 0666, u.other)};
     },
     kNew, Outcome::kSaved},
    {"FileWithASecondName", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
         const fs::path file = s.File(folder / "list.fam", kOld, 0644, u.saver);
         fs::create_hard_link(file, folder / "second name.fam");
         return {file};
     },
     kNew, Outcome::kSaved},
    {"FileWithAnAccessList", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
         const fs::path file = s.File(folder / "list.fam", kOld, 0600, u.saver);
         const std::string command = "setfacl -m u:" + std::to_string(test::UnusedUser(2).uid) +
                                     ":rw '" + file.string() + "' 2>/dev/null";
         if (std::system(command.c_str()) != 0) {
             return {{}, "setfacl is missing or the file system has no access lists"};
         }
         return {file};
     },
     kNew, Outcome::kSaved},
    {"FileWithAnExtendedAttribute", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
         const fs::path file = s.File(folder / "list.fam", kOld, 0644, u.saver);
         if (::setxattr(file.c_str(), "user.origin", "kept", 4, 0) != 0) {
             return {{}, "the file system has no user attributes"};
         }
         return {file};
     },
     kNew, Outcome::kSaved},
    {"ReadOnlyFileAsRoot", Saver::kRoot,
     [](Scene& s, const Users&) -> Prepared {
         if (!WeAreRoot()) {
             return {{}, "needs root"};
         }
         return {s.File(s.Root() / "list.fam", kOld, 0444, std::nullopt)};
     },
     kNew, Outcome::kCannotCreate},
    {"ReadOnlyFileInAFolderAnyoneMayWrite", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "open", 0777, std::nullopt);
         return {s.File(folder / "list.fam", kOld, 0444, u.saver)};
     },
     kNew, Outcome::kCannotCreate},
    {"SymbolicLink", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
         s.Folder(folder / "real", 0755, u.saver);
         s.File(folder / "real" / "list.fam", kOld, 0640, u.saver);
         fs::create_symlink("real/list.fam", folder / "link.fam");
         return {folder / "link.fam"};
     },
     kNew, Outcome::kSaved},
    {"FullDiskAndAShorterList", Saver::kUser, OldListOnAFullDisk, std::string(48 * 1024, 'n'),
     Outcome::kWriteError},
    {"FullDiskAndALongerList", Saver::kUser, OldListOnAFullDisk, std::string(160 * 1024, 'n'),
     Outcome::kWriteError},
    {"NoRoomForTheListNorForACopyOfTheOldOne", Saver::kUser,
     [](Scene& s, const Users& u) { return OldListOnASmallDisk(s, u, 200'000, 60 * 1024); },
     std::string(1'000'000, 'n'), Outcome::kWriteError},
    {"RoomForACopyOfTheOldListButNotForTheNewOne", Saver::kUser,
     [](Scene& s, const Users& u) { return OldListOnASmallDisk(s, u, 20 * 1024, 60 * 1024); },
     std::string(100 * 1024, 'n'), Outcome::kWriteErrorOldTextBack},
    {"RoomForACopyOfTheOldListAndForTheNewOneInPlace", Saver::kUser,
     [](Scene& s, const Users& u) { return OldListOnASmallDisk(s, u, 40 * 1024, 60 * 1024, 2); },
     std::string(50 * 1024, 'n'), Outcome::kSaved},
    {"WriteOnlyFileWithASecondName", Saver::kUser,
     [](Scene& s, const Users& u) {
         Prepared prepared = OwnList(s, u, 2);
         ::chmod(prepared.target.c_str(), 0200);
         return prepared;
     },
     kNew, Outcome::kCannotCreate},
    {"OtherUsersWriteOnlyFileInAStickyFolder", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         if (!u.other) {
             return {{}, "needs root to make another user's file"};
         }
         const fs::path folder = s.Folder(s.Root() / "shared", 01777, std::nullopt);
         return {s.File(folder / "list.fam", kOld, 0622, u.other)};
     },
     kNew, Outcome::kCannotCreate},
    {"FileSizeLimit", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
         return {s.File(folder / "list.fam", kOld, 0644, u.saver)};
     },
     std::string(5000, 'n'), Outcome::kWriteError, LimitFileSizeTo1000Bytes},
    {"NewFileWhereTheFileSystemHasNoUnnamedFiles", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         return {s.Folder(s.Root() / "mine", 0755, u.saver) / "list.fam"};
     },
     kNew, Outcome::kSaved, RefuseUnnamedFiles},
    {"ExistingFileWhereTheFileSystemHasNoUnnamedFiles", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
         return {s.File(folder / "list.fam", kOld, 0640, u.saver)};
     },
     kNew, Outcome::kSaved, RefuseUnnamedFiles},
    {"NewFileWhileAnotherAppears",
     Saver::kUser,
     NewFileWhileAnotherAppears,
     kNew,
     Outcome::kCannotCreate,
     {},
     kAppeared},
    {"NewFileWhileAnotherAppearsWhereTheFileSystemHasNoUnnamedFiles", Saver::kUser,
     NewFileWhileAnotherAppears, kNew, Outcome::kCannotCreate, RefuseUnnamedFiles, kAppeared},
    {"NewFileWhereOnlyARenameThatReplacesCouldNameIt", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         return {s.Folder(s.Root() / "mine", 0755, u.saver) / "list.fam"};
     },
     kNew, Outcome::kSaved, RefuseEverySafeNaming},
    {"NewFileWhereOnlyARenameThatReplacesCouldNameItAndTheFolderCannotBeSynced", Saver::kUser,
     SyncsFail(FailingSync::kOfFoldersAndTheirFileSystem, 0), kNew, Outcome::kWriteError,
     RefuseEverySafeNaming},
    {"NewFileWhileAnotherAppearsWhereOnlyARenameThatReplacesCouldNameIt", Saver::kUser,
     NewFileWhileAnotherAppears, kNew, Outcome::kCannotCreate, RefuseEverySafeNaming, kAppeared},
    {"ExistingFileWhereOnlyARenameThatReplacesCouldNameIt", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         const fs::path folder = s.Folder(s.Root() / "mine", 0755, u.saver);
         return {s.File(folder / "list.fam", kOld, 0640, u.saver)};
     },
     kNew, Outcome::kSaved, RefuseEverySafeNaming},
    {"OtherUsersFileAtTheCopyName", Saver::kUser, CopyNameTakenBy(Planted::kOtherUsersFile), kNew,
     Outcome::kSaved},
    {"OtherUsersFileAtTheCopyNameAsRoot", Saver::kRoot, CopyNameTakenBy(Planted::kOtherUsersFile),
     kNew, Outcome::kSaved},
    {"SymbolicLinkAtTheCopyName", Saver::kUser, CopyNameTakenBy(Planted::kLinkToAVictim), kNew,
     Outcome::kSaved},
    {"SymbolicLinkAtTheCopyNameAsRoot", Saver::kRoot, CopyNameTakenBy(Planted::kLinkToAVictim),
     kNew, Outcome::kSaved},
    {"PipeAtTheCopyName", Saver::kUser, CopyNameTakenBy(Planted::kPipe), kNew, Outcome::kSaved},
    {"FolderAtTheCopyName", Saver::kUser, CopyNameTakenBy(Planted::kFolder), kNew, Outcome::kSaved},
    {"FolderAtTheCopyNameAsRoot", Saver::kRoot, CopyNameTakenBy(Planted::kFolder), kNew,
     Outcome::kSaved},
    {"ExistingFileInAFolderWeMayWriteButNotRead", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         if (!WeAreRoot()) {
             return {{}, "needs root to look into the folder afterwards"};
         }
         const fs::path folder = s.Folder(s.Root() / "drop", 0755, u.saver);
         const fs::path file = s.File(folder / "list.fam", kOld, 0640, u.saver);
         fs::permissions(folder, fs::perms(0333));
         return {file};
     },
     kNew, Outcome::kSaved},
    {"NewFileInAFolderWeMayWriteButNotRead", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         if (!WeAreRoot()) {
             return {{}, "needs root to look into the folder afterwards"};
         }
         return {s.Folder(s.Root() / "drop", 0333, u.saver) / "list.fam"};
     },
     kNew, Outcome::kSaved},
    {"ReplacementWhoseSyncFails", Saver::kUser, SyncsFail(FailingSync::kOfNewFiles, 1), kNew,
     Outcome::kWriteError},
    {"ReplacementWhoseFolderCannotBeSyncedButItsFileSystemCan", Saver::kUser,
     SyncsFail(FailingSync::kOfFolders, 1), kNew, Outcome::kSaved},
    {"ReplacementWhoseFolderAndFileSystemCannotBeSynced", Saver::kUser,
     SyncsFail(FailingSync::kOfFoldersAndTheirFileSystem, 1), kNew,
     Outcome::kWriteErrorNewTextKept},
    {"NewFileWhoseSyncFails", Saver::kUser, SyncsFail(FailingSync::kOfNewFiles, 0), kNew,
     Outcome::kWriteError},
    {"NewFileWhoseFolderAndFileSystemCannotBeSynced", Saver::kUser,
     SyncsFail(FailingSync::kOfFoldersAndTheirFileSystem, 0), kNew,
     Outcome::kWriteErrorNewTextKept},
    {"InPlaceWhereTheCopyOfTheOldTextCannotBeSynced", Saver::kUser,
     SyncsFail(FailingSync::kOfNewFiles, 2), kNew, Outcome::kWriteError},
    {"InPlaceWhereTheFolderAndFileSystemCannotBeSynced", Saver::kUser,
     SyncsFail(FailingSync::kOfFoldersAndTheirFileSystem, 2), kNew, Outcome::kWriteError},
    {"InPlaceWhereTheNewTextCannotBeSynced", Saver::kUser, SyncsFail(FailingSync::kOfTheList, 2),
     kNew, Outcome::kWriteErrorOldTextBack},
    {"NewFileWhoseHiddenNameCannotBeRemovedOnceItHasItsOwn", Saver::kUser, RemovalFails("", 0),
     kNew, Outcome::kCannotCreate, RefuseUnnamedFilesAndTheRenameThatKeeps},
    {"NewFileByASecondName", Saver::kUser,
     [](Scene& s, const Users& u) -> Prepared {
         return {s.Folder(s.Root() / "mine", 0755, u.saver) / "list.fam"};
     },
     kNew, Outcome::kSaved, RefuseUnnamedFilesAndTheRenameThatKeeps},
    {"InPlaceWhereTheCopyOfTheOldTextCannotBeRemoved", Saver::kUser,
     RemovalFails("(копия до сохранения).fam", 2), kNew, Outcome::kWriteErrorOldTextBack},
    {"FileFlockedExclusivelyByAnotherProgram", Saver::kUser,
     LockedByAnotherProgram(test::Lock::kFlockExclusive), kNew, Outcome::kCannotCreate},
    {"FileFlockedSharedByAnotherProgram", Saver::kUser,
     LockedByAnotherProgram(test::Lock::kFlockShared), kNew, Outcome::kCannotCreate},
    {"FileLockfedByAnotherProgram", Saver::kUser, LockedByAnotherProgram(test::Lock::kRecordWrite),
     kNew, Outcome::kCannotCreate},
    {"FileReadLockedByAnotherProgram", Saver::kUser,
     LockedByAnotherProgram(test::Lock::kRecordRead), kNew, Outcome::kCannotCreate},
    {"FileWithAnOpenFileLockOfAnotherProgram", Saver::kUser,
     LockedByAnotherProgram(test::Lock::kOpenFileWrite), kNew, Outcome::kCannotCreate},
    {"FileWithASecondNameWhereLocksKeepNobodyOut", Saver::kUser,
     [](Scene& s, const Users& u) { return OwnList(s, u, 2); }, kNew, Outcome::kCannotCreate,
     GrantEveryLock},
    {"ExistingFileWhereLocksKeepNobodyOut", Saver::kUser,
     [](Scene& s, const Users& u) { return OwnList(s, u, 1); }, kNew, Outcome::kSaved,
     GrantEveryLock},
    {"OwnLeftoverAtAHiddenName", Saver::kUser, Beside(AtAHiddenName::kOwnLeftover, Saver::kUser),
     kNew, Outcome::kSaved},
    {"OwnLeftoverAtAHiddenNameOfANewName", Saver::kUser,
     Beside(AtAHiddenName::kOwnLeftoverOfANewName, Saver::kUser), kNew, Outcome::kSaved},
    {"OwnLeftoverAtAHiddenNameOfANewNameWhereTheFileSystemHasNoUnnamedFiles", Saver::kUser,
     Beside(AtAHiddenName::kOwnLeftoverOfANewName, Saver::kUser), kNew, Outcome::kSaved,
     RefuseUnnamedFiles},
    {"OtherUsersFileAtAHiddenName", Saver::kUser,
     Beside(AtAHiddenName::kOtherUsersFile, Saver::kUser), kNew, Outcome::kSaved},
    {"OtherUsersFileAtAHiddenNameAsRoot", Saver::kRoot,
     Beside(AtAHiddenName::kOtherUsersFile, Saver::kRoot), kNew, Outcome::kSaved},
    {"OtherUsersFileAtAHiddenNameOfANewNameAsRoot", Saver::kRoot,
     Beside(AtAHiddenName::kOtherUsersFileOfANewName, Saver::kRoot), kNew, Outcome::kSaved},
    {"LinkAtAHiddenName", Saver::kUser, Beside(AtAHiddenName::kLinkToOurFile, Saver::kUser), kNew,
     Outcome::kSaved},
    {"FileWithASecondNameAtAHiddenName", Saver::kUser,
     Beside(AtAHiddenName::kOurFileWithASecondName, Saver::kUser), kNew, Outcome::kSaved},
    {"PipeAtAHiddenName", Saver::kUser, Beside(AtAHiddenName::kOurPipe, Saver::kUser), kNew,
     Outcome::kSaved},
    {"LeftoverOfAnotherFileAtItsHiddenName", Saver::kUser,
     Beside(AtAHiddenName::kOurFileForAnotherName, Saver::kUser), kNew, Outcome::kSaved},
    {"NewFileThatAnotherSaveIsWritingAtAHiddenName", Saver::kUser,
     Beside(AtAHiddenName::kOurFileBeingWritten, Saver::kUser), kNew, Outcome::kSaved},
};

// Every entry under the scene, by relative path: its kind and the file it names.
struct Entry {
    fs::file_type type;
    ino_t inode;
    friend bool operator==(const Entry&, const Entry&) = default;
};

std::map<std::string, fs::file_type> Kinds(const std::map<std::string, Entry>& entries) {
    std::map<std::string, fs::file_type> kinds;
    for (const auto& [name, entry] : entries) {
        kinds[name] = entry.type;
    }
    return kinds;
}

std::map<std::string, Entry> Listing(const fs::path& root) {
    std::map<std::string, Entry> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        entries[entry.path().lexically_relative(root).string()] = {entry.symlink_status().type(),
                                                                   status.st_ino};
    }
    return entries;
}

// The names under the scene of the file with `inode`.
std::vector<std::string> NamesOf(const std::map<std::string, Entry>& entries, ino_t inode) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries) {
        if (entry.type == fs::file_type::regular && entry.inode == inode) {
            names.push_back(name);
        }
    }
    return names;
}

struct FileState {
    std::string bytes;
    uid_t owner;
    gid_t group;
    mode_t mode;
    FileAttributes attributes;
    ino_t inode;
    std::pair<time_t, long> changed; // the change time, which any write or new name moves
};

std::optional<FileState> StateOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileState{testing_support::ReadBytes(file),
                     status.st_uid,
                     status.st_gid,
                     status.st_mode & 07777,
                     *AttributesOf(file),
                     status.st_ino,
                     {status.st_ctim.tv_sec, status.st_ctim.tv_nsec}};
}

class SaveCaseTest : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveCaseTest, GivesItsErrorAndKeepsTheFileWhatItWas) {
    const SaveCase& c = GetParam();
    if (c.saver == Saver::kUser && WeAreRoot() && !test::CanBecomeAnUnusedUser()) {
        GTEST_SKIP() << "we are root and may not become an unprivileged user, for whom rights hold";
    }
    Scene scene;
    const Users users;
    test::BeforeEachSync({});
    const Prepared prepared = c.prepare(scene, users);
    if (!prepared.skip.empty()) {
        GTEST_SKIP() << prepared.skip;
    }
    const fs::path& target = prepared.target;
    const fs::path real = fs::weakly_canonical(target);
    const std::map<std::string, Entry> before = Listing(scene.Root());
    const std::map<std::string, std::string> contentBefore =
        testing_support::Snapshot(scene.Root());
    const std::optional<FileState> old = StateOf(real);

    const std::optional<User> saver = c.saver == Saver::kUser ? users.saver : std::nullopt;
    const Failure failure = test::FailureInChild(
        saver, [&] { SaveFile(target, c.text); }, c.inSaver);

    switch (c.outcome) {
    case Outcome::kSaved:
        EXPECT_EQ(failure, Failure{});
        break;
    case Outcome::kCannotCreate:
        EXPECT_EQ(failure,
                  test::Raised<vcl::EFCreateError>("Cannot create file " + target.string()));
        break;
    case Outcome::kWriteError:
    case Outcome::kWriteErrorOldTextBack:
    case Outcome::kWriteErrorNewTextKept:
        EXPECT_EQ(failure, test::Raised<vcl::EWriteError>("Stream write error"));
        break;
    }
    test::BeforeEachSync({});
    test::FailNextUnlink({});
    const bool newText =
        c.outcome == Outcome::kSaved || c.outcome == Outcome::kWriteErrorNewTextKept;
    const std::optional<FileState> now = StateOf(real);
    const std::map<std::string, Entry> after = Listing(scene.Root());
    std::map<std::string, fs::file_type> expectedKinds = Kinds(before);
    // Whatever is not the file itself is as it was, to the byte and the permission bit.
    const std::string realName = real.lexically_relative(scene.Root()).string();
    std::set<std::string> removed;
    for (const fs::path& path : prepared.removed) {
        removed.insert(path.lexically_relative(scene.Root()).string());
        expectedKinds.erase(path.lexically_relative(scene.Root()).string());
    }
    auto others = [&](std::map<std::string, std::string> content,
                      const std::map<std::string, Entry>& listing, ino_t inode) {
        for (const std::string& name : NamesOf(listing, inode)) {
            content.erase(name);
        }
        content.erase(realName);
        for (const std::string& name : removed) {
            content.erase(name);
        }
        return content;
    };
    EXPECT_EQ(others(testing_support::Snapshot(scene.Root()), after, now ? now->inode : 0),
              others(contentBefore, before, old ? old->inode : 0))
        << "what lies beside the file changed";
    if (!c.appearsMeanwhile.empty()) {
        ASSERT_TRUE(now) << "the file that appeared is gone";
        EXPECT_EQ(now->bytes, c.appearsMeanwhile);
        expectedKinds[realName] = fs::file_type::regular;
    } else if (old) {
        ASSERT_TRUE(now) << "the file is gone";
        EXPECT_EQ(now->bytes, newText ? c.text : old->bytes);
        if (c.outcome == Outcome::kCannotCreate || c.outcome == Outcome::kWriteError) {
            EXPECT_EQ(now->changed, old->changed) << "the file was written to";
        }
        EXPECT_EQ(now->owner, old->owner);
        EXPECT_EQ(now->group, old->group);
        EXPECT_EQ(now->mode, old->mode);
        EXPECT_EQ(now->attributes, old->attributes);
        EXPECT_EQ(NamesOf(after, now->inode), NamesOf(before, old->inode));
    } else if (newText) {
        ASSERT_TRUE(now) << "no file was made";
        EXPECT_EQ(now->bytes, c.text);
        EXPECT_EQ(now->owner, saver ? saver->uid : ::geteuid());
        EXPECT_EQ(now->group, saver ? saver->gid : ::getegid());
        EXPECT_EQ(now->mode, 0644u);
        EXPECT_EQ(now->attributes, FileAttributes{});
        expectedKinds[real.lexically_relative(scene.Root()).string()] = fs::file_type::regular;
    } else {
        EXPECT_FALSE(now) << "a file was made";
    }
    EXPECT_EQ(Kinds(after), expectedKinds) << "the folder gained or lost an entry";
}

INSTANTIATE_TEST_SUITE_P(Saving, SaveCaseTest, testing::ValuesIn(kSaveCases),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

// The copy of the old text that root's save of a user's file makes, caught while the file is being
// overwritten: it belongs to the file's owner and has the file's mode, so that the owner can read
// it should the save be killed.
TEST(OldTextCopy, MadeByRootBelongsToTheFilesOwnerWithTheFilesMode) {
    if (!WeAreRoot()) {
        GTEST_SKIP() << "needs root";
    }
    Scene scene;
    const User owner = test::UnusedUser(0);
    const fs::path folder = scene.Folder(scene.Root() / "theirs", 0755, owner);
    const fs::path file = scene.File(folder / "list.fam", kOld, 0640, owner);
    fs::create_hard_link(file, folder / "second name.fam");
    const fs::path copy = folder / "list (копия до сохранения).fam";
    std::optional<struct stat> seen;
    test::BeforeEachSync([&](int, test::Sync) {
        struct stat status {};
        if (::stat(copy.c_str(), &status) == 0) {
            seen = status;
        }
        return 0;
    });
    SaveFile(file, kNew);
    test::BeforeEachSync({});
    ASSERT_TRUE(seen) << "no copy while the file was overwritten";
    EXPECT_EQ(seen->st_uid, owner.uid);
    EXPECT_EQ(seen->st_gid, owner.gid);
    EXPECT_EQ(seen->st_mode & 07777, 0640u);
    EXPECT_EQ(test::FailureInChild(owner,
                                   [&] {
                                       if (testing_support::ReadBytes(folder / "second name.fam") !=
                                           kNew) {
                                           std::_Exit(9);
                                       }
                                   }),
              Failure{});
    EXPECT_TRUE(OldTextCopiesOf(file).empty()) << "the save removes its own copy";
}

// While a save writes a file in place, the copy of its old text beside it is that save's: another
// instance looking for copies a killed save left finds none, and an open of the file waits for
// nothing and fails, whether it goes through the file's name, its second one or a link.
TEST(SaveUnderWay, TellsNoCopyOfTheOldTextAndLetsNoOpenReadTheFile) {
    Scene scene;
    const fs::path folder = scene.Folder(scene.Root() / "mine", 0755, std::nullopt);
    const fs::path file = scene.File(folder / "list.fam", kOld, 0644, std::nullopt);
    fs::create_hard_link(file, folder / "second name.fam");
    const fs::path link = scene.Link(scene.Root() / "link.fam", file, std::nullopt);
    const fs::path copy = folder / "list (копия до сохранения).fam";
    std::vector<std::string> seen;
    test::BeforeEachSync([&](int, test::Sync) {
        if (!fs::exists(copy) || !seen.empty()) {
            return 0;
        }
        for (const fs::path& name : {file, folder / "second name.fam", link}) {
            // As another instance of the program would, and as this one.
            const Failure inAnother = test::FailureInChild(std::nullopt, [&] {
                if (!OldTextCopiesOf(name).empty()) {
                    std::_Exit(9);
                }
                ReadFile(name, 1024);
            });
            seen.push_back(inAnother.message + (OldTextCopiesOf(name).empty() ? "" : ", a copy"));
        }
        return 0;
    });
    SaveFile(file, kNew);
    test::BeforeEachSync({});
    const std::string cannotOpen = "Cannot open file ";
    EXPECT_EQ(seen, (std::vector<std::string>{cannotOpen + file.string(),
                                              cannotOpen + (folder / "second name.fam").string(),
                                              cannotOpen + link.string()}));
    EXPECT_EQ(testing_support::ReadBytes(file), kNew);
    // Once the save is done, a copy that a killed save left is told again.
    testing_support::WriteBytes(copy, kOld);
    EXPECT_EQ(OldTextCopiesOf(link), std::vector<fs::path>{copy});
}

// A save that clears what killed saves left beside a name leaves alone the new file that another
// save of that name is writing under a hidden name at that moment.
TEST(SaveUnderWay, KeepsItsNewFileFromASecondSaveThatClearsLeftovers) {
    Scene scene;
    const fs::path folder = scene.Folder(scene.Root() / "mine", 0755, std::nullopt);
    const fs::path target = folder / "list.fam";
    const Failure failure = test::FailureInChild(
        std::nullopt,
        [&] {
            bool secondSaved = false;
            bool firstStillNamed = false;
            bool met = false;
            test::BeforeEachSync([&](int fd, test::Sync) {
                struct stat status {};
                if (!std::exchange(met, true) && ::fstat(fd, &status) == 0 &&
                    S_ISREG(status.st_mode)) {
                    secondSaved = test::FailureInChild(
                                      std::nullopt, [&] { SaveFile(target, kOld); }) == Failure{};
                    firstStillNamed = ::fstat(fd, &status) == 0 && status.st_nlink == 1;
                }
                return 0;
            });
            const Failure first = test::FailureOf([&] { SaveFile(target, kNew); });
            if (!secondSaved || !firstStillNamed) {
                std::_Exit(9);
            }
            // The second save named its file first; this one finds the name taken and keeps off.
            if (first !=
                test::Raised<vcl::EFCreateError>("Cannot create file " + target.string())) {
                std::_Exit(10);
            }
        },
        RefuseUnnamedFiles);
    EXPECT_EQ(failure, Failure{});
    EXPECT_EQ(testing_support::ReadBytes(target), kOld);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    EXPECT_EQ(names, std::vector<std::string>{"list.fam"}) << "a new file was left";
}

// A folder we may write but not read cannot be synced itself; its file system is, instead.
TEST(SyncFolder, MakesAFolderWeMayNotReadDurableThroughItsFileSystem) {
    if (!WeAreRoot() || !test::CanBecomeAnUnusedUser()) {
        GTEST_SKIP() << "needs root, to become a user for whom the folder's mode holds";
    }
    Scene scene;
    const User user = test::UnusedUser(0);
    const fs::path folder = scene.Folder(scene.Root() / "drop", 0333, user);
    EXPECT_EQ(test::FailureInChild(user,
                                   [&] {
                                       const int fd = ::open((folder / "list.fam").c_str(),
                                                             O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                                       if (::open(folder.c_str(), O_RDONLY | O_DIRECTORY) >= 0 ||
                                           !SyncFolder(folder, fd)) {
                                           std::_Exit(9);
                                       }
                                   }),
              Failure{});
}

} // namespace
} // namespace files
