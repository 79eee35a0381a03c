#include "TemporaryFolder.h"
#include "session/SessionList.h"
#include "vcl/core/Cp1251.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoStrings.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace session {
namespace {

namespace fs = std::filesystem;
using namespace vcl::literals;
using test::ReadBytes;
using test::Snapshot;
using test::WriteBytes;

constexpr const char* kOldText = "old\r\n";

std::string CannotOpen(const fs::path& path) {
    return "Cannot open file " + path.string();
}
std::string CannotCreate(const fs::path& path) {
    return "Cannot create file " + path.string();
}

struct Failure {
    const std::type_info* type = nullptr;
    std::string message;
    friend bool operator==(const Failure&, const Failure&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Failure& failure) {
        return out << (failure.type ? failure.type->name() : "no error") << " \"" << failure.message
                   << '"';
    }
};

Failure FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const vcl::Exception& error) {
        return {&typeid(error), error.Message().Bytes()};
    }
    return {};
}

class SurnameFileTest : public testing::Test {
protected:
    SurnameFileTest() { lines.SetText(vcl::AnsiString::FromBytes(kOldText)); }

    test::TemporaryFolder folder;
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
                  (Failure{&typeid(vcl::EFCreateError), CannotCreate(target)}));
        EXPECT_EQ(Snapshot(folder.Path()), before);
        EXPECT_EQ(list.Text().Bytes(), kOldText);
    }
}

TEST_F(SurnameFileTest, LoadThatFailsLeavesTheTextAsItWas) {
    fs::create_directory(folder / "folder");
    ::mkfifo((folder / "pipe").c_str(), 0644); // nobody writes to it: opening must not wait
    // Sparse, one byte over the capacity and far beyond the memory: each is refused by its size
    // alone, before a byte is read.
    WriteBytes(folder / "over.fam", "");
    fs::resize_file(folder / "over.fam", vcl::TMemoStrings::kCapacity + 1);
    WriteBytes(folder / "huge.fam", "");
    fs::resize_file(folder / "huge.fam", std::uintmax_t{1} << 40);
    // Fits as it is, but not once its LF has become CR LF.
    WriteBytes(folder / "widens.fam", std::string(vcl::TMemoStrings::kCapacity - 1, 'a') + "\n");
    const fs::path missing = folder / "нет такого.fam";
    const Failure tooLarge{&typeid(vcl::EInvalidOperation), "Text exceeds memo capacity"};
    struct Case {
        fs::path path;
        Failure failure;
    } const cases[] = {
        {missing,
         {&typeid(vcl::EFOpenError),
          ("Cannot open file "_ansi + vcl::FromUtf8Lossy(folder.Path().string()) +
           "/нет такого.fam"_ansi)
              .Bytes()}},
        {folder / "folder", {&typeid(vcl::EFOpenError), CannotOpen(folder / "folder")}},
        {folder / "pipe", {&typeid(vcl::EFOpenError), CannotOpen(folder / "pipe")}},
        {"/dev/zero", {&typeid(vcl::EFOpenError), CannotOpen("/dev/zero")}},
        {folder / "over.fam", tooLarge},
        {folder / "huge.fam", tooLarge},
        {folder / "widens.fam", tooLarge},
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

TEST_F(SurnameFileTest, SaveReplacesTheFileAndKeepsItsPermissions) {
    WriteBytes(folder / "list.fam", "a much longer old text\r\n");
    fs::permissions(folder / "list.fam", fs::perms(0640));
    list.SaveTo(folder / "list.fam");
    const auto after = Snapshot(folder.Path());
    ASSERT_EQ(after.size(), 1u) << "a temporary file was left behind";
    EXPECT_EQ(ReadBytes(folder / "list.fam"), kOldText);
    EXPECT_EQ(fs::status(folder / "list.fam").permissions(), fs::perms(0640));
}

TEST_F(SurnameFileTest, EmptyListMakesAnEmptyFileWithTheUsualPermissions) {
    const mode_t previous = ::umask(022);
    lines.SetText({});
    list.SaveTo(folder / "empty.fam");
    ::umask(previous);
    EXPECT_EQ(fs::file_size(folder / "empty.fam"), 0u);
    EXPECT_EQ(fs::status(folder / "empty.fam").permissions(), fs::perms(0644));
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

// Runs in a child process: with the file size limited and the limit signal ignored, the write
// itself fails with EFBIG. Exits 0 on EWriteError, printing its message.
[[noreturn]] void SaveOverTheSizeLimit(const fs::path& target) {
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
    vcl::TMemoStrings big;
    big.SetText(vcl::AnsiString::FromBytes(std::string(5000, 'a')));
    try {
        TSessionList(big).SaveTo(target);
    } catch (const vcl::EWriteError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(0);
    } catch (const vcl::Exception& error) {
        std::fprintf(stderr, "other error: %s\n", error.what());
        std::_Exit(1);
    }
    std::_Exit(2);
}

TEST_F(SurnameFileTest, WriteThatStopsShortKeepsTheOldFile) {
    WriteBytes(folder / "list.fam", "old text that must survive\r\n");
    const auto before = Snapshot(folder.Path());
    EXPECT_EXIT(SaveOverTheSizeLimit(folder / "list.fam"), testing::ExitedWithCode(0),
                "^Stream write error\n$");
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

constexpr uid_t kNobody = 65534;

bool BecomeNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Permission checks pass for root, so these run as an unprivileged user where the test is root.
bool CanRunUnprivileged() {
    if (::geteuid() != 0) {
        return true;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(BecomeNobody() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs in a child process; exits 0 when `action` fails exactly as `expected`.
[[noreturn]] void FailUnprivileged(const std::function<void()>& action, const Failure& expected) {
    if (::geteuid() == 0 && !BecomeNobody()) {
        std::_Exit(3);
    }
    const Failure failure = FailureOf(action);
    if (failure == expected) {
        std::_Exit(0);
    }
    std::fprintf(stderr, "%s\n", testing::PrintToString(failure).c_str());
    std::_Exit(1);
}

TEST_F(SurnameFileTest, FilesWeMayNotWriteOrReadGiveTheirErrorsAndStayAsTheyWere) {
    if (!CanRunUnprivileged()) {
        GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
    }
    // The read-only file lies in a folder anyone may write to, so that only the file refuses.
    fs::permissions(folder.Path(), fs::perms(0755));
    fs::create_directory(folder / "open");
    fs::permissions(folder / "open", fs::perms(0777));
    const fs::path readOnly = folder / "open" / "read-only.fam";
    WriteBytes(readOnly, "kept\r\n");
    fs::permissions(readOnly, fs::perms(0444));
    fs::create_directory(folder / "locked");
    fs::permissions(folder / "locked", fs::perms(0555));
    const fs::path inLockedFolder = folder / "locked" / "new.fam";
    const fs::path unreadable = folder / "unreadable.fam";
    WriteBytes(unreadable, "secret\r\n");
    fs::permissions(unreadable, fs::perms(0000));
    const auto before = Snapshot(folder.Path());
    struct Case {
        const char* what;
        std::function<void()> action;
        Failure failure;
    } const cases[] = {
        {"save over a read-only file",
         [&] { list.SaveTo(readOnly); },
         {&typeid(vcl::EFCreateError), CannotCreate(readOnly)}},
        {"save into a folder we may not write",
         [&] { list.SaveTo(inLockedFolder); },
         {&typeid(vcl::EFCreateError), CannotCreate(inLockedFolder)}},
        {"load of a file we may not read",
         [&] { list.LoadFrom(unreadable); },
         {&typeid(vcl::EFOpenError), CannotOpen(unreadable)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(FailUnprivileged(c.action, c.failure), testing::ExitedWithCode(0), "");
    }
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

} // namespace
} // namespace session
