// Saving over every kind of file a user may point the save dialog at, each case run by the user it
// concerns (an unprivileged one where rights matter), and checked the same way: the error and its
// message, the target's bytes, owner, group, permissions, access list and attributes afterwards,
// every other name of the file, and nothing else in the folder changed, added or left behind.

#include "ChildProcess.h"
#include "SyncHook.h"
#include "files/FileAttributes.h"
#include "files/NewFile.h"
#include "files/SafeFile.h"
#include "support/TemporaryFolder.h"
#include "vcl/core/Exceptions.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <map>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
};

// What a case builds: the path to save to, or why the case cannot be had here.
struct Prepared {
    fs::path target;
    std::string skip = {};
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

// A 96 KiB list on a file system of 256 KiB that has no room left.
Prepared OldListOnAFullDisk(Scene& scene, const Users& users) {
    const std::optional<fs::path> disk = scene.SmallDisk(256 * 1024, users.saver);
    if (!disk) {
        return {{}, "may not mount a small file system"};
    }
    const fs::path folder = scene.Folder(*disk / "lists", 0755, users.saver);
    const fs::path file =
        scene.File(folder / "list.fam", std::string(96 * 1024, 'o'), 0644, users.saver);
    FillUp(*disk);
    return {file};
}

// Makes openat() with O_TMPFILE fail as it does on a file system without unnamed files.
void RefuseUnnamedFiles() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{sizeof filter / sizeof *filter, filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        std::_Exit(5);
    }
}

// Leaves a new file no way to a name but a rename that could replace another: no unnamed files, no
// links, no rename that refuses to replace (as on a network or user-space file system without
// them).
void RefuseEverySafeNaming() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 6, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM), // no links
        // renameat2: only the plain rename is left.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // openat: no O_TMPFILE.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{sizeof filter / sizeof *filter, filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        std::_Exit(5);
    }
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
    test::BeforeEachSync([target](int) {
        if (!fs::exists(target)) {
            testing_support::WriteBytes(target, kAppeared);
        }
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
enum class Outcome { kSaved, kCannotCreate, kWriteError };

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
     kNew, Outcome::kSaved},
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
     Outcome::kSaved},
    {"FullDiskAndALongerList", Saver::kUser, OldListOnAFullDisk, std::string(160 * 1024, 'n'),
     Outcome::kWriteError},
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
};

std::optional<FileState> StateOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileState{testing_support::ReadBytes(file), status.st_uid,       status.st_gid,
                     status.st_mode & 07777,           *AttributesOf(file), status.st_ino};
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
        EXPECT_EQ(failure, test::Raised<vcl::EWriteError>("Stream write error"));
        break;
    }
    test::BeforeEachSync({});
    const std::optional<FileState> now = StateOf(real);
    const std::map<std::string, Entry> after = Listing(scene.Root());
    std::map<std::string, fs::file_type> expectedKinds = Kinds(before);
    // Whatever is not the file itself is as it was, to the byte and the permission bit.
    const std::string realName = real.lexically_relative(scene.Root()).string();
    auto others = [&](std::map<std::string, std::string> content,
                      const std::map<std::string, Entry>& listing, ino_t inode) {
        for (const std::string& name : NamesOf(listing, inode)) {
            content.erase(name);
        }
        content.erase(realName);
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
        EXPECT_EQ(now->bytes, c.outcome == Outcome::kSaved ? c.text : old->bytes);
        EXPECT_EQ(now->owner, old->owner);
        EXPECT_EQ(now->group, old->group);
        EXPECT_EQ(now->mode, old->mode);
        EXPECT_EQ(now->attributes, old->attributes);
        EXPECT_EQ(NamesOf(after, now->inode), NamesOf(before, old->inode));
    } else if (c.outcome == Outcome::kSaved) {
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
    std::vector<std::pair<fs::path, struct stat>> seen;
    test::BeforeEachSync([&](int) {
        for (const fs::path& copy : OldTextCopiesOf(file)) {
            struct stat status {};
            ::stat(copy.c_str(), &status);
            seen.emplace_back(copy, status);
        }
    });
    SaveFile(file, kNew);
    test::BeforeEachSync({});
    ASSERT_FALSE(seen.empty()) << "no copy while the file was overwritten";
    EXPECT_EQ(seen.back().first, folder / "list (копия до сохранения).fam");
    EXPECT_EQ(seen.back().second.st_uid, owner.uid);
    EXPECT_EQ(seen.back().second.st_gid, owner.gid);
    EXPECT_EQ(seen.back().second.st_mode & 07777, 0640u);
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
