// The copy of the old text as the user is told of it later: which names it takes and when it gives
// up, which files at its names count as the user's copies (also in a folder that cannot be
// listed), and what can be told of the file beside the copies after saves killed at each step.

#include "files/OldTextCopy.h"

#include "ChildProcess.h"
#include "SaveSteps.h"
#include "files/SafeFile.h"
#include "support/TemporaryFolder.h"
#include "vcl/core/Exceptions.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace files {
namespace {

namespace fs = std::filesystem;
using test::Failure;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

const std::string kOld = "old list\r\nof three\r\nsurnames\r\n";

bool WeAreRoot() {
    return ::geteuid() == 0;
}

std::string CopyName(int number, const std::string& base = "list") {
    std::string name = base + " (копия до сохранения";
    if (number > 1) {
        name += ' ';
        name += std::to_string(number);
    }
    name += ").fam";
    return name;
}

struct stat StatusOf(const fs::path& file) {
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status;
}

// Every name a copy could take but the last `free` ones, taken by plain files of `owner`.
void PlantCopyNames(const fs::path& folder, const std::string& base, int free,
                    const test::User* owner) {
    for (int number = 1; number <= 1000 - free; ++number) {
        const fs::path planted = folder / CopyName(number, base);
        WriteBytes(planted, "theirs");
        if (owner != nullptr && ::chown(planted.c_str(), owner->uid, owner->gid) != 0) {
            FAIL() << "cannot give " << planted << " away";
        }
    }
}

// Others may fill the folder with files at the copy's names: the copy takes the last free one,
// and when none is left it is not made, for a reason the save can tell, and nothing is left of it.
TEST(OldTextCopy, TakesTheLastFreeNameAndIsNotMadeWhenEveryNameIsTaken) {
    // The longest names are cut so that a copy's name, with the largest number, fits the folder's
    // limit of 255 bytes.
    const std::string longest(255 - std::string(" (копия до сохранения 1000).fam").size(), 'x');
    struct Row {
        std::string file;
        std::string base;
        int free;
        std::optional<std::string> taken;
    };
    const std::vector<Row> rows = {
        {"list.fam", "list", 1, CopyName(1000)},
        {"list.fam", "list", 0, std::nullopt},
        {longest + "xxxx.fam", longest, 1, CopyName(1000, longest)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.substr(0, 8) + ", free names: " + std::to_string(row.free));
        testing_support::TemporaryFolder folder;
        const fs::path file = folder / row.file;
        WriteBytes(file, kOld);
        const test::User other = test::UnusedUser(1);
        PlantCopyNames(folder.Path(), row.base, row.free, WeAreRoot() ? &other : nullptr);
        const auto before = testing_support::Snapshot(folder.Path());
        errno = 0;
        std::optional<NewFile> copy = CopyOldText(file, StatusOf(file), kOld);
        if (!row.taken) {
            EXPECT_FALSE(copy);
            EXPECT_EQ(errno, EEXIST);
            EXPECT_EQ(testing_support::Snapshot(folder.Path()), before)
                << "something of the copy is left, or what lay there changed";
            continue;
        }
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->Name(), folder / *row.taken);
        EXPECT_EQ(ReadBytes(folder / *row.taken), kOld);
        if (WeAreRoot()) {
            EXPECT_EQ(OldTextCopiesBeside(file), std::vector<fs::path>{folder / *row.taken})
                << "another user's files are told as the old text";
        }
    }
}

// Only regular files with one name, of ours or of the file's owner, are the copies told of:
// whatever else lies at a copy's name is someone else's, or no text at all.
TEST(OldTextCopy, CopiesToldOfAreRegularFilesOfTheUserWithOneName) {
    if (!WeAreRoot()) {
        GTEST_SKIP() << "needs root, to make files of other users";
    }
    testing_support::TemporaryFolder folder;
    const test::User fileOwner = test::UnusedUser(0);
    const test::User stranger = test::UnusedUser(1);
    const fs::path file = folder / "list.fam";
    WriteBytes(file, kOld);
    ASSERT_EQ(::chown(file.c_str(), fileOwner.uid, fileOwner.gid), 0);
    enum class Kind { kOurs, kFileOwners, kStrangers, kLink, kFolder, kPipe, kTwoNames };
    struct Row {
        int number;
        Kind kind;
        bool told;
    };
    const std::vector<Row> rows = {
        {1, Kind::kOurs, true},       {2, Kind::kStrangers, false}, {3, Kind::kLink, false},
        {4, Kind::kFolder, false},    {5, Kind::kPipe, false},      {6, Kind::kTwoNames, false},
        {7, Kind::kFileOwners, true}, {1000, Kind::kOurs, true},
    };
    std::vector<fs::path> expected;
    for (const Row& row : rows) {
        const fs::path name = folder / CopyName(row.number);
        switch (row.kind) {
        case Kind::kOurs:
        case Kind::kFileOwners:
        case Kind::kStrangers:
        case Kind::kTwoNames:
            WriteBytes(name, "text");
            break;
        case Kind::kLink:
            fs::create_symlink(file, name);
            break;
        case Kind::kFolder:
            fs::create_directory(name);
            break;
        case Kind::kPipe:
            ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
            break;
        }
        const test::User* owner = row.kind == Kind::kFileOwners  ? &fileOwner
                                  : row.kind == Kind::kStrangers ? &stranger
                                                                 : nullptr;
        if (owner != nullptr) {
            ASSERT_EQ(::chown(name.c_str(), owner->uid, owner->gid), 0);
        }
        if (row.kind == Kind::kTwoNames) {
            fs::create_hard_link(name, folder / "another name");
        }
        if (row.told) {
            expected.push_back(name);
        }
    }
    EXPECT_EQ(OldTextCopiesOf(file), expected);
}

// A folder its user may add to but not read: the copies a killed save left there are still
// found, by their names.
TEST(OldTextCopy, CopiesInAFolderThatCannotBeListedAreFound) {
    if (!WeAreRoot() || !test::CanBecomeAnUnusedUser()) {
        GTEST_SKIP() << "needs root, to become a user for whom the folder's mode holds";
    }
    testing_support::TemporaryFolder scene;
    fs::permissions(scene.Path(), fs::perms(0755));
    const test::User user = test::UnusedUser(0);
    const fs::path folder = scene / "write only";
    fs::create_directory(folder);
    const std::vector<fs::path> copies = {folder / CopyName(1), folder / CopyName(3)};
    for (const fs::path& made : {folder / "list.fam", copies[0], copies[1]}) {
        WriteBytes(made, kOld);
        ASSERT_EQ(::chown(made.c_str(), user.uid, user.gid), 0);
    }
    ASSERT_EQ(::chown(folder.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0333), 0);
    EXPECT_EQ(test::FailureInChild(user,
                                   [&] {
                                       if (::opendir(folder.c_str()) != nullptr) {
                                           std::_Exit(8); // the folder could be listed
                                       }
                                       if (OldTextCopiesOf(folder / "list.fam") != copies) {
                                           std::_Exit(9);
                                       }
                                   }),
              Failure{});
}

// One save of the list killed at a step, with the next text each time.
enum class Kill {
    kBeforeWritingOverTheFile,
    kHalfwayThroughWriting,
    kSyncingTheNewText,
    kBeforeRemovingTheCopy
};

std::string NewText(int save) {
    std::string text;
    while (text.size() < 64 * 1024) {
        text += "new surname " + std::to_string(save) + '.' + std::to_string(text.size()) + "\r\n";
    }
    return text;
}

void SaveAndDie(const fs::path& file, int save, Kill kill) {
    const pid_t child = ::fork();
    if (child == 0) {
        switch (kill) {
        case Kill::kBeforeWritingOverTheFile:
            test::DieWritingInto(file, 0);
            break;
        case Kill::kHalfwayThroughWriting:
            test::DieWritingInto(file, 0.5);
            break;
        case Kill::kSyncingTheNewText:
            test::DieSyncing(file);
            break;
        case Kill::kBeforeRemovingTheCopy:
            test::DieRemovingAName("копия до сохранения");
            break;
        }
        SaveFile(file, NewText(save));
        std::_Exit(1); // the save was not stopped
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// After interrupted saves of a list with a second name (so it is written in place), the copies
// lie oldest first, the oldest holds the text from before them, and the file is told whole only
// when it is.
TEST(OldTextCopy, TheFileBesideCopiesIsToldWholeOnlyWhenItIs) {
    struct Row {
        const char* name;
        std::vector<Kill> kills;
        TextBesideCopies told;
        std::optional<std::string> fileHolds = {}; // when the kills leave a known text
        // Whether the file keeps the time the first save gave it, as when the saves come so fast
        // that the clock of the file system does not move between them.
        bool sameTick = false;
    };
    const std::vector<Row> rows = {
        {"killed before writing",
         {Kill::kBeforeWritingOverTheFile},
         TextBesideCopies::kSameAsOldestCopy,
         kOld},
        {"killed halfway", {Kill::kHalfwayThroughWriting}, TextBesideCopies::kMayBeIncomplete},
        {"killed while syncing the new text",
         {Kill::kSyncingTheNewText},
         TextBesideCopies::kWritten,
         NewText(0)},
        {"killed before removing the copy",
         {Kill::kBeforeRemovingTheCopy},
         TextBesideCopies::kWhole,
         NewText(0)},
        {"three kills halfway",
         {Kill::kHalfwayThroughWriting, Kill::kHalfwayThroughWriting, Kill::kHalfwayThroughWriting},
         TextBesideCopies::kMayBeIncomplete},
        {"two kills halfway, then one before removing the copy",
         {Kill::kHalfwayThroughWriting, Kill::kHalfwayThroughWriting, Kill::kBeforeRemovingTheCopy},
         TextBesideCopies::kWhole,
         NewText(2)},
        {"a kill halfway after one before removing the copy",
         {Kill::kBeforeRemovingTheCopy, Kill::kHalfwayThroughWriting},
         TextBesideCopies::kMayBeIncomplete},
        {"a kill halfway after one while syncing, within one tick of the clock",
         {Kill::kSyncingTheNewText, Kill::kHalfwayThroughWriting},
         TextBesideCopies::kMayBeIncomplete,
         std::nullopt,
         true},
        {"both within one tick of the clock",
         {Kill::kBeforeRemovingTheCopy, Kill::kHalfwayThroughWriting},
         TextBesideCopies::kMayBeIncomplete,
         std::nullopt,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TemporaryFolder folder;
        const fs::path file = folder / "list.fam";
        WriteBytes(file, kOld);
        fs::create_hard_link(file, folder / "second name.fam");
        struct timespec firstWritten {};
        for (std::size_t save = 0; save < row.kills.size(); ++save) {
            SaveAndDie(file, static_cast<int>(save), row.kills[save]);
            if (save == 0) {
                firstWritten = StatusOf(file).st_mtim;
            }
        }
        if (row.sameTick) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, firstWritten};
            ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        }
        const std::vector<fs::path> copies = OldTextCopiesOf(file);
        ASSERT_EQ(copies.size(), row.kills.size()) << "one copy per interrupted save";
        for (std::size_t copy = 0; copy < copies.size(); ++copy) {
            EXPECT_EQ(copies[copy], folder / CopyName(static_cast<int>(copy) + 1));
        }
        EXPECT_EQ(ReadBytes(copies.front()), kOld) << "the oldest holds the text from before";
        if (row.fileHolds) {
            EXPECT_EQ(ReadBytes(file), *row.fileHolds);
        }
        EXPECT_EQ(TextOfFileBeside(file, copies), row.told);
    }
}

// A save whose new text cannot be synced, nor the old one put back for sure, keeps its copy, which
// no longer says the new text was written, even where the clock did not move since it was marked:
// the file holds the old text again, as far as can be read.
TEST(OldTextCopy, ACopyKeptByAFailedSaveNoLongerSaysTheNewTextWasWritten) {
    testing_support::TemporaryFolder folder;
    const fs::path file = folder / "list.fam";
    WriteBytes(file, kOld);
    fs::create_hard_link(file, folder / "second name.fam");
    test::FailSyncing(file);
    EXPECT_EQ(test::FailureOf([&] { SaveFile(file, NewText(0)); }),
              test::Raised<vcl::EWriteError>("Stream write error"));
    const struct timespec times[2] = {{0, UTIME_OMIT}, test::ChangedAtFirstFailedSync()};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const std::vector<fs::path> copies = OldTextCopiesOf(file);
    ASSERT_EQ(copies, std::vector<fs::path>{folder / CopyName(1)}) << "the copy was not kept";
    EXPECT_EQ(ReadBytes(copies[0]), kOld);
    EXPECT_EQ(TextOfFileBeside(file, copies), TextBesideCopies::kSameAsOldestCopy);
}

} // namespace
} // namespace files
