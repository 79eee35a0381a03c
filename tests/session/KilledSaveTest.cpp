// A save killed at any moment (SIGKILL, as the closest thing to a power cut a test can have), by
// either way of saving, leaves the old file, the new one, or the file being written with a complete
// copy of the old one beside it; besides that, at most the hidden copies a save of that file makes,
// which the next save clears. SMEKHOTVOR_KILLS sets the number of kills each way (for a long run).

#include "TemporaryFolder.h"
#include "session/NewFile.h"
#include "session/SurnameFile.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace session {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Starts a child that saves `text` to `target` and returns once it has begun.
pid_t StartSaving(const fs::path& target, const std::string& text) {
    int ready[2];
    if (::pipe(ready) != 0) {
        throw std::runtime_error("no pipe");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const char go = 1;
        const bool told = ::write(ready[1], &go, 1) == 1;
        WriteSurnameFile(target, text);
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

// How a save goes: replacing the file by a new one, or, for a file with a second name, writing
// over it.
struct Way {
    const char* name;
    bool secondName;
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

class KilledSaveTest : public testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        test::WriteBytes(target_, oldText_);
        if (GetParam().secondName) {
            fs::create_hard_link(target_, secondName_);
        }
    }

    // Starts over from the old file, without what an earlier save left beside it.
    void PutOldFileBack() {
        for (const std::string& name : Names(folder_.Path())) {
            if (name != target_.filename() && name != secondName_.filename()) {
                fs::remove(folder_ / name);
            }
        }
        test::WriteBytes(target_, oldText_);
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
            EXPECT_EQ(test::ReadBytes(copy), oldText_) << "the copy is incomplete";
            oldBeside = test::ReadBytes(copy) == oldText_;
            state += ", copy of the old one beside";
        }
        for (auto name = names.begin(); name != names.end();) {
            if (!IsHiddenNameFor(target_, *name)) {
                ++name;
                continue;
            }
            EXPECT_EQ(test::ReadBytes(folder_ / *name), newText_)
                << "the new file left is incomplete";
            state += ", new one left beside";
            name = names.erase(name);
        }
        EXPECT_EQ(names, planted_) << "strays beside the file, or what lay there is gone";
        const std::string left = test::ReadBytes(target_);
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

    test::TemporaryFolder folder_;
    const fs::path target_ = folder_ / "list.fam";
    const fs::path secondName_ = folder_ / "second name.fam";
    const fs::path copyName_ = folder_ / "list (копия до сохранения).fam";
    // What lies beside the file and is not the program's.
    std::set<std::string> planted_;
    // Both long, so that kills fall into the copy of the old text as well as into the new one.
    const std::string oldText_ = List("Old surname", 8 * 1024 * 1024);
    const std::string newText_ = List("New surname", 8 * 1024 * 1024 + 4096);
};

TEST_P(KilledSaveTest, LeavesTheOldFileTheNewOneOrTheOldOneBesideIt) {
    // How long a save takes here, so that the kills fall all over it.
    const auto start = steady_clock::now();
    const pid_t whole = StartSaving(target_, newText_);
    int status = 0;
    ::waitpid(whole, &status, 0);
    const auto duration = duration_cast<microseconds>(steady_clock::now() - start);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(Judge(), "new");

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", a whole save takes " +
                 std::to_string(duration.count()) + " us");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, duration.count() * 6 / 5);
    std::map<std::string, int> states;
    const int kills = KillsEachWay();
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        PutOldFileBack();
        const pid_t child = StartSaving(target_, newText_);
        const microseconds after(delay(random));
        std::this_thread::sleep_for(after);
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        SCOPED_TRACE("killed after " + std::to_string(after.count()) + " us");
        ++states[Judge()];
    }
    std::cout << GetParam().name << ", " << kills << " kills, a whole save " << duration.count()
              << " us:\n";
    for (const auto& [state, count] : states) {
        std::cout << "  " << count << " left " << state << '\n';
    }
}

// The next save leaves the copy of old text that a killed one left, and takes another name for its
// own; it clears only the new files that saves of ours left under hidden names.
TEST_P(KilledSaveTest, NextSaveKeepsTheCopyAKilledOneLeftAndClearsOnlyItsOwnLeftovers) {
    test::WriteBytes(copyName_, oldText_);
    test::WriteBytes(HiddenNameFor(target_), newText_);
    WriteSurnameFile(target_, newText_);
    EXPECT_EQ(Judge(), "new, copy of the old one beside");
    EXPECT_EQ(OldTextCopiesOf(target_), std::vector<fs::path>{copyName_});
}

INSTANTIATE_TEST_SUITE_P(EachWay, KilledSaveTest,
                         testing::Values(Way{"ByRename", false}, Way{"InPlace", true}),
                         [](const testing::TestParamInfo<Way>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace session
