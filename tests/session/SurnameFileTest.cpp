#include "files/ChildProcess.h"
#include "files/FailingClose.h"
#include "files/LockHolder.h"
#include "session/SessionList.h"
#include "support/TemporaryFolder.h"
#include "vcl/core/Cp1251.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoStrings.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace session {
namespace {

namespace fs = std::filesystem;
using namespace vcl::literals;
using files::test::Failure;
using files::test::FailureOf;
using files::test::Raised;
using testing_support::ReadBytes;
using testing_support::Snapshot;
using testing_support::WriteBytes;

constexpr const char* kOldText = "old\r\n";

std::string CannotOpen(const fs::path& path) {
    return "Cannot open file " + path.string();
}
std::string CannotCreate(const fs::path& path) {
    return "Cannot create file " + path.string();
}

class SurnameFileTest : public testing::Test {
protected:
    SurnameFileTest() { lines.SetText(vcl::AnsiString::FromBytes(kOldText)); }

    testing_support::TemporaryFolder folder;
    vcl::TMemoStrings lines;
    TSessionList list{lines};
};

TEST_F(SurnameFileTest, SaveThatCannotCreateTheFileChangesNothing) {
    fs::create_directory(folder / "folder");
    ::mkfifo((folder / "pipe").c_str(), 0644);
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    const fs::path cases[] = {
        folder / "missing" / "list.fam",
        folder / "folder",
        folder / "pipe",
        folder / "loop-a",
    };
    for (const fs::path& target : cases) {
        SCOPED_TRACE(target);
        const auto before = Snapshot(folder.Path());
        EXPECT_EQ(FailureOf([&] { list.SaveTo(target); }),
                  Raised<vcl::EFCreateError>(CannotCreate(target)));
        EXPECT_EQ(Snapshot(folder.Path()), before);
        EXPECT_EQ(list.Text().Bytes(), kOldText);
    }
}

TEST_F(SurnameFileTest, LoadThatFailsLeavesTheTextAsItWas) {
    fs::create_directory(folder / "folder");
    ::mkfifo((folder / "pipe").c_str(), 0644); // nobody writes to it: opening must not wait
    // Fits as it is, but not once its LF has become CR LF.
    WriteBytes(folder / "widens.fam", std::string(vcl::TMemoStrings::kCapacity - 1, 'a') + "\n");
    // Another program is writing it, under a lock.
    WriteBytes(folder / "being written.fam", "half a li");
    const files::test::LockHolder writer(folder / "being written.fam",
                                         files::test::Lock::kRecordWrite);
    const fs::path missing = folder / "нет такого.fam";
    struct Case {
        fs::path path;
        Failure failure;
    } const cases[] = {
        {missing, Raised<vcl::EFOpenError>(("Cannot open file "_ansi +
                                            vcl::FromUtf8Lossy(folder.Path().string()) +
                                            "/нет такого.fam"_ansi)
                                               .Bytes())},
        {folder / "folder", Raised<vcl::EFOpenError>(CannotOpen(folder / "folder"))},
        {folder / "pipe", Raised<vcl::EFOpenError>(CannotOpen(folder / "pipe"))},
        {"/dev/zero", Raised<vcl::EFOpenError>(CannotOpen("/dev/zero"))},
        {folder / "widens.fam", Raised<vcl::EInvalidOperation>("Text exceeds memo capacity")},
        {folder / "being written.fam",
         Raised<vcl::EFOpenError>(CannotOpen(folder / "being written.fam"))},
    };
    // A load that waited for a writer of the pipe would hang the suite; the alarm ends it instead.
    ::alarm(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FailureOf([&] { list.LoadFrom(c.path); }), c.failure);
        EXPECT_EQ(list.Text().Bytes(), kOldText);
    }
    ::alarm(0);
}

// Reading stops one byte past the capacity, and a zero byte before that point ends the text
// whatever comes after it: a file far larger than the capacity loads when its text is short, and
// one too large to read at all (sparse, 1 TiB) loads at once.
TEST_F(SurnameFileTest, LoadReadsNoFurtherThanOneBytePastTheCapacity) {
    constexpr std::size_t kMiB = 1024 * 1024;
    static_assert(vcl::TMemoStrings::kCapacity == 16 * kMiB);
    const std::string text = "first\nsecond\rlast";
    ASSERT_EQ(text.size(), 17u);
    WriteBytes(folder / "zero at 17.fam",
               text + '\0' + std::string(48 * kMiB - text.size() - 1, 'x'));
    WriteBytes(folder / "one byte over.fam", std::string(vcl::TMemoStrings::kCapacity + 1, 'a'));
    WriteBytes(folder / "sparse.fam", "");
    fs::resize_file(folder / "sparse.fam", std::uintmax_t{1} << 40);
    struct Case {
        const char* name;
        Failure failure;
        std::string text;
    } const cases[] = {
        {"zero at 17.fam", {}, "first\r\nsecond\r\nlast"},
        {"one byte over.fam", Raised<vcl::EInvalidOperation>("Text exceeds memo capacity"),
         kOldText},
        {"sparse.fam", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.SetText(vcl::AnsiString::FromBytes(kOldText));
        EXPECT_EQ(FailureOf([&] { list.LoadFrom(folder / c.name); }), c.failure);
        EXPECT_EQ(list.Text().Bytes(), c.text);
    }
}

TEST_F(SurnameFileTest, LoadTakesAFileOfExactlyTheCapacity) {
    const std::string full = std::string(vcl::TMemoStrings::kCapacity - 2, 'a') + "\r\n";
    WriteBytes(folder / "full.fam", full);
    list.LoadFrom(folder / "full.fam");
    EXPECT_EQ(list.Text().Bytes(), full);
}

TEST_F(SurnameFileTest, MessagesNameTheFullPath) {
    fs::create_directory(folder / "sub");
    const fs::path relative =
        (folder / "sub" / ".." / "missing.fam").lexically_relative(fs::current_path());
    ASSERT_TRUE(relative.is_relative());
    EXPECT_EQ(FailureOf([&] { list.LoadFrom(relative); }).message,
              CannotOpen(folder / "missing.fam"));
    EXPECT_EQ(FailureOf([&] { list.SaveTo(relative / "x.fam"); }).message,
              CannotCreate(folder / "missing.fam" / "x.fam"));
}

TEST_F(SurnameFileTest, SaveThroughASymbolicLinkWritesItsFileAndKeepsTheLink) {
    fs::create_directory(folder / "real");
    WriteBytes(folder / "real" / "list.fam", "before\r\n");
    struct Case {
        const char* what;
        fs::path linkTarget;
    } const cases[] = {
        {"to an existing file", "real/list.fam"},
        {"to a file still to be made", "real/new.fam"},
        {"to another link", "link-0"},
    };
    fs::create_symlink("real/list.fam", folder / "link-0");
    for (int i = 0; const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path link = folder / ("link-" + std::to_string(++i));
        fs::create_symlink(c.linkTarget, link);
        list.SaveTo(link);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.linkTarget);
        EXPECT_EQ(ReadBytes(fs::canonical(link)), kOldText);
    }
    std::vector<std::string> names;
    for (const auto& [name, entry] : Snapshot(folder.Path())) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"link-0", "link-1", "link-2", "link-3", "real",
                                               "real/list.fam", "real/new.fam"}))
        << "a temporary file was left behind";
}

TEST_F(SurnameFileTest, LoadOfAFileWeMayNotReadGivesCannotOpen) {
    const fs::path unreadable = folder / "unreadable.fam";
    WriteBytes(unreadable, "secret\r\n");
    fs::permissions(unreadable, fs::perms(0000));
    fs::permissions(folder.Path(), fs::perms(0755));
    const auto before = Snapshot(folder.Path());
    // Root reads it all the same; an unprivileged user is refused.
    if (::geteuid() == 0 && !files::test::CanBecomeAnUnusedUser()) {
        GTEST_SKIP() << "we are root and may not become an unprivileged user, for whom rights hold";
    }
    const std::optional<files::test::User> user =
        ::geteuid() == 0 ? std::optional(files::test::UnusedUser()) : std::nullopt;
    EXPECT_EQ(files::test::FailureInChild(user, [&] { list.LoadFrom(unreadable); }),
              Raised<vcl::EFOpenError>(CannotOpen(unreadable)));
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

// A chroot or container without /dev/pts mounted has none.
bool SystemGivesPseudoTerminals() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        return false;
    }
    const bool usable =
        ::grantpt(master) == 0 && ::unlockpt(master) == 0 && ::access(::ptsname(master), F_OK) == 0;
    ::close(master);
    return usable;
}

// Opening a terminal makes it the controlling terminal of a process that has none, so a load of
// one must not open it at all.
TEST_F(SurnameFileTest, LoadOfATerminalLeavesItAlone) {
    if (!SystemGivesPseudoTerminals()) {
        GTEST_SKIP() << "this system gives no pseudo-terminal (no /dev/pts mounted)";
    }
    const Failure failure = files::test::FailureInChild(std::nullopt, [&] {
        // A session of our own, without a terminal.
        const int master = ::setsid() < 0 ? -1 : ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            std::_Exit(6);
        }
        const fs::path terminal = ::ptsname(master);
        const Failure load = FailureOf([&] { list.LoadFrom(terminal); });
        if (::open("/dev/tty", O_RDONLY | O_CLOEXEC) >= 0) {
            std::_Exit(7); // the load gave us a controlling terminal
        }
        if (load == Raised<vcl::EFOpenError>(CannotOpen(terminal))) {
            throw vcl::EFOpenError("refused"_ansi);
        }
    });
    EXPECT_EQ(failure, Raised<vcl::EFOpenError>("refused"));
}

// A file with a second name is written over; when closing it reports a write that failed late,
// the old text goes back and nothing is left beside it.
TEST_F(SurnameFileTest, SaveWhoseCloseReportsALateWriteErrorPutsTheOldTextBack) {
    const fs::path file = folder / "list.fam";
    WriteBytes(file, "the old list\r\n");
    fs::create_hard_link(file, folder / "second name.fam");
    const auto before = Snapshot(folder.Path());
    files::test::FailNextClosingOf(file);
    EXPECT_EQ(FailureOf([&] { list.SaveTo(file); }),
              Raised<vcl::EWriteError>("Stream write error"));
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

} // namespace
} // namespace session
