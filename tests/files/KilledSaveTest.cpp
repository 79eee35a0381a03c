// A save killed at any moment (SIGKILL, as the closest thing to a power cut a test can have), by
// either way of saving, leaves the old file, the new one, or the file being written with a complete
// copy of the old one beside it; besides that, at most a whole new file under a hidden name, which
// the next save clears, and never anything of what others put beside it. A copy of the old text
// stays through the next save. SMEKHOTVOR_KILLS sets the number of kills each way (for a long run).

#include "ChildProcess.h"
#include "RefusedCalls.h"
#include "SyncHook.h"
#include "files/NewFile.h"
#include "files/SafeFile.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace files {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// How a save goes: replacing the file by a new one, or, for a file with a second name, writing
// over it.
struct Way {
    const char* name;
    bool secondName;
    // Whether others have put things at the names the copy of the old text would take first.
    bool copyNamesTaken = false;
    // Whether the file system grants every lock to everyone (as a user-space one may).
    bool locksKeepNobodyOut = false;
};

// Makes the calling saver meet the file system of `way`.
void SaveAs(const Way& way) {
    if (way.locksKeepNobodyOut) {
        test::RefuseInThisProcess({.lockExclusion = true});
    }
}

// Starts a child that saves `text` to `target` and returns once it has begun.
pid_t StartSaving(const fs::path& target, const std::string& text, const Way& way) {
    int ready[2];
    if (::pipe(ready) != 0) {
        throw std::runtime_error("no pipe");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const char go = 1;
        SaveAs(way);
        const bool told = ::write(ready[1], &go, 1) == 1;
        SaveFile(target, text);
        std::_Exit(told ? 0 : 1);
    }
    ::close(ready[1]);
    char go = 0;
    const bool started = ::read(ready[0], &go, 1) == 1;
    ::close(ready[0]);
    if (!started) {
        throw std::runtime_error("the saving child did not start");
    }
    return child;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A list of about `size` bytes whose lines all differ from those of any other list made here.
std::string List(const std::string& surname, std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += surname + ' ' + std::to_string(text.size()) + "\r\n";
    }
    return text;
}

ino_t InodeOf(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

int KillsEachWay() {
    const char* wanted = std::getenv("SMEKHOTVOR_KILLS");
    return wanted != nullptr ? std::atoi(wanted) : 12;
}

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

class KilledSaveTest : public testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        testing_support::WriteBytes(target_, oldText_);
        if (GetParam().secondName) {
            fs::create_hard_link(target_, secondName_);
        }
        if (GetParam().copyNamesTaken) {
            fs::create_directory(copyName_);
            ::mkfifo((folder_ / "list (копия до сохранения 2).fam").c_str(), 0644);
            fs::create_symlink("elsewhere", folder_ / "list (копия до сохранения 3).fam");
            planted_ = {copyName_.filename(), "list (копия до сохранения 2).fam",
                        "list (копия до сохранения 3).fam"};
        }
    }

    // Starts over from the old file, without what an earlier save left beside it.
    void PutOldFileBack() {
        for (const std::string& name : Names(folder_.Path())) {
            if (name != target_.filename() && name != secondName_.filename() &&
                !planted_.contains(name)) {
                fs::remove(folder_ / name);
            }
        }
        testing_support::WriteBytes(target_, oldText_);
    }

    // What the folder holds after a kill, as one of the states a save may leave; a failure names
    // what is wrong.
    std::string Judge() {
        std::set<std::string> names = Names(folder_.Path());
        std::string state;
        EXPECT_TRUE(names.erase(target_.filename())) << "the file is gone";
        if (GetParam().secondName) {
            EXPECT_TRUE(names.erase(secondName_.filename())) << "the second name is gone";
            EXPECT_EQ(InodeOf(secondName_), InodeOf(target_)) << "the names part";
        }
        bool oldBeside = false;
        for (const fs::path& copy : OldTextCopiesOf(target_)) {
            names.erase(copy.filename());
            EXPECT_EQ(testing_support::ReadBytes(copy), oldText_) << "the copy is incomplete";
            oldBeside = testing_support::ReadBytes(copy) == oldText_;
            state += ", copy of the old one beside";
        }
        for (auto name = names.begin(); name != names.end();) {
            if (!IsHiddenNameFor(target_, *name)) {
                ++name;
                continue;
            }
            EXPECT_EQ(testing_support::ReadBytes(folder_ / *name), newText_)
                << "the new file left is incomplete";
            state += ", new one left beside";
            name = names.erase(name);
        }
        EXPECT_EQ(names, planted_) << "strays beside the file, or what lay there is gone";
        const std::string left = testing_support::ReadBytes(target_);
        if (left == oldText_) {
            return "old" + state;
        }
        if (left == newText_) {
            return "new" + state;
        }
        EXPECT_TRUE(oldBeside) << "the file holds " << left.size()
                               << " bytes of neither text and nothing restores it";
        return "being written" + state;
    }

    testing_support::TemporaryFolder folder_;
    const fs::path target_ = folder_ / "list.fam";
    const fs::path secondName_ = folder_ / "second name.fam";
    const fs::path copyName_ = folder_ / "list (копия до сохранения).fam";
    // What lies beside the file and is not the program's.
    std::set<std::string> planted_;
    // Both long, so that kills fall into the copy of the old text as well as into the new one.
    const std::string oldText_ = List("Old surname", 8 * 1024 * 1024);
    const std::string newText_ = List("New surname", 8 * 1024 * 1024 + 4096);
};

std::string BytesAt(const fs::path& file, std::size_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Whether the file's name gives the start of `text` (its new bytes written over the old ones, or
// the new file renamed over it).
bool StartsWith(const fs::path& file, const std::string& text) {
    return BytesAt(file, 0, 16) == text.substr(0, 16);
}

// Waits until the saving child has begun to change what the file's name gives, or has ended.
void WaitForTheFileToChange(pid_t child, const fs::path& target, const std::string& text) {
    siginfo_t info{};
    while (!StartsWith(target, text)) {
        info.si_pid = 0;
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid != 0) {
            return;
        }
    }
}

// How long a save takes, and for how long of it the file holds neither text: from the first new
// bytes at its start to the last at its end.
struct SaveTimes {
    microseconds Whole;
    microseconds FileWritten;
};

SaveTimes TimeASave(const fs::path& target, const std::string& text, const Way& way) {
    const auto start = steady_clock::now();
    const pid_t child = StartSaving(target, text, way);
    const std::size_t tail = text.size() - 16;
    std::optional<steady_clock::time_point> changed;
    microseconds written{0};
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (!changed && StartsWith(target, text)) {
            changed = steady_clock::now();
        }
        if (changed && written.count() == 0 && BytesAt(target, tail, 16) == text.substr(tail)) {
            written = duration_cast<microseconds>(steady_clock::now() - *changed);
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the timed save failed");
    }
    return {duration_cast<microseconds>(steady_clock::now() - start), written};
}

TEST_P(KilledSaveTest, LeavesTheOldFileTheNewOneOrTheOldOneBesideIt) {
    // How long a save takes here, so that the kills fall all over it.
    const SaveTimes times = TimeASave(target_, newText_, GetParam());
    ASSERT_EQ(Judge(), "new");

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", a whole save takes " +
                 std::to_string(times.Whole.count()) + " us, writing the file " +
                 std::to_string(times.FileWritten.count()) + " us");
    std::mt19937 random(seed);
    // Half the kills over the whole save (and a little after), half from the moment the file
    // begins to change over the time its writing takes, so that every run kills the save while the
    // file holds neither text; each kill at a random moment of its own share of its stretch.
    const int kills = KillsEachWay();
    const int overTheWhole = (kills + 1) / 2;
    const auto delay = [&](int index, int shares, double stretch) {
        const double share = stretch / shares;
        return microseconds(static_cast<long>(
            index * share + std::uniform_real_distribution<double>(0, share)(random)));
    };
    std::map<std::string, int> states;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        PutOldFileBack();
        const bool inTheWrite = kill >= overTheWhole;
        const microseconds after =
            inTheWrite ? delay(kill - overTheWhole, kills - overTheWhole,
                               static_cast<double>(times.FileWritten.count()))
                       : delay(kill, overTheWhole, static_cast<double>(times.Whole.count()) * 1.2);
        const pid_t child = StartSaving(target_, newText_, GetParam());
        if (inTheWrite) {
            WaitForTheFileToChange(child, target_, newText_);
        }
        std::this_thread::sleep_for(after);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        SCOPED_TRACE(std::string("killed ") + (inTheWrite ? "writing the file, " : "") +
                     std::to_string(after.count()) + " us after");
        const std::string state = Judge();
        ++states[state];
        // What the next save finds: the copy a killed one left stays, and is what an open or a
        // save tells the user of.
        const std::vector<fs::path> left = OldTextCopiesOf(target_);
        if (!left.empty()) {
            SaveFile(target_, newText_);
            EXPECT_EQ(OldTextCopiesOf(target_), left) << "the next save touched the copy";
            EXPECT_EQ(testing_support::ReadBytes(left.front()), oldText_);
        }
    }
    std::cout << GetParam().name << ", " << kills << " kills, a whole save " << times.Whole.count()
              << " us:\n";
    for (const auto& [state, count] : states) {
        std::cout << "  " << count << " left " << state << '\n';
    }
}

// The next save leaves the copy of old text that a killed one left, and takes another name for its
// own; it clears only the new files that saves of ours left under hidden names.
TEST_P(KilledSaveTest, NextSaveKeepsTheCopyAKilledOneLeftAndClearsOnlyItsOwnLeftovers) {
    const fs::path leftover = folder_ / "list (копия до сохранения 7).fam";
    testing_support::WriteBytes(leftover, oldText_);
    testing_support::WriteBytes(HiddenNameFor(target_), newText_);
    SaveFile(target_, newText_);
    EXPECT_EQ(Judge(), "new, copy of the old one beside");
    EXPECT_EQ(OldTextCopiesOf(target_), std::vector<fs::path>{leftover});
}

// Two saves of the file started at the same moment, as by two windows: one takes the file's lock,
// the other, when they meet, fails as the design platform's exclusive use does and changes
// nothing, so that the file always holds one whole list.
TEST_P(KilledSaveTest, TwoSavesAtOnceLeaveOneWholeListAndTheLoserSaysSo) {
    const std::string first = List("First surname", 1024 * 1024);
    const std::string second = List("Second surname", 1024 * 1024 + 100);
    const std::string cannotCreate = "Cannot create file " + target_.string();
    int losers = 0;
    for (int trial = 0; trial < 40 && !HasFailure(); ++trial) {
        PutOldFileBack();
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<std::pair<pid_t, int>> savers;
        for (const std::string* text : {&first, &second}) {
            int result[2];
            ASSERT_EQ(::pipe(result), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(go[1]);
                SaveAs(GetParam());
                char start = 0;
                const bool started = ::read(go[0], &start, 1) == 1;
                const test::Failure failure = test::FailureOf([&] { SaveFile(target_, *text); });
                const std::string report = failure.message;
                const bool told =
                    ::write(result[1], report.data(), report.size()) == ssize_t(report.size());
                std::_Exit(started && told ? 0 : 1);
            }
            ::close(result[1]);
            savers.emplace_back(child, result[0]);
        }
        ::close(go[0]);
        ASSERT_EQ(::write(go[1], "gg", 2), 2);
        ::close(go[1]);
        std::vector<std::string> errors;
        for (const auto& [child, result] : savers) {
            std::string report;
            char buffer[512];
            for (ssize_t count; (count = ::read(result, buffer, sizeof buffer)) > 0;) {
                report.append(buffer, static_cast<std::size_t>(count));
            }
            ::close(result);
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            errors.push_back(report);
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::string left = testing_support::ReadBytes(target_);
        EXPECT_TRUE(left == first || left == second)
            << "the file holds " << left.size() << " bytes of neither list";
        for (std::size_t saver = 0; saver < errors.size(); ++saver) {
            if (errors[saver].empty()) {
                continue;
            }
            ++losers;
            EXPECT_EQ(errors[saver], cannotCreate);
            EXPECT_EQ(left, saver == 0 ? second : first) << "the loser's list is in the file";
        }
        EXPECT_FALSE(!errors[0].empty() && !errors[1].empty()) << "neither saved";
        EXPECT_TRUE(OldTextCopiesOf(target_).empty()) << "a copy was left";
    }
    std::cout << GetParam().name << ": in 40 trials the second save met the first " << losers
              << " times\n";
}

// Where the file system has no unnamed files, a save of a new name killed once its file is written
// leaves that file under a hidden name; the next save of the name clears it, whether the name is
// still free then or a file has it by then.
TEST(KilledSaveOfANewName, LeavesAHiddenFileThatTheNextSaveOfTheNameClears) {
    const std::string text = List("New surname", 1024 * 1024);
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "the name taken meanwhile" : "the name still free");
        testing_support::TemporaryFolder folder;
        const fs::path target = folder / "list.fam";
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            test::RefuseInThisProcess({.unnamedFiles = true});
            test::BeforeEachSync([](int, test::Sync) {
                ::kill(::getpid(), SIGKILL);
                return 0;
            });
            SaveFile(target, text);
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        const std::set<std::string> left = Names(folder.Path());
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(IsHiddenNameFor(target, *left.begin())) << *left.begin();
        EXPECT_EQ(testing_support::ReadBytes(folder / *left.begin()), text);
        if (taken) {
            testing_support::WriteBytes(target, "taken\r\n");
        }
        SaveFile(target, text);
        EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"list.fam"});
        EXPECT_EQ(testing_support::ReadBytes(target), text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, KilledSaveTest,
    testing::Values(Way{"ByRename", false}, Way{"InPlace", true},
                    Way{"InPlaceWithTheCopyNamesTaken", true, true},
                    Way{"ByRenameWhereLocksKeepNobodyOut", false, false, true}),
    [](const testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

} // namespace
} // namespace files
