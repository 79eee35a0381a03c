// A save killed at any moment (SIGKILL, as the closest thing to a power cut a test can have)
// leaves the old file or the new one under its name, and no other file beside it.

#include "TemporaryFolder.h"
#include "session/SurnameFile.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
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

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(KilledSave, LeavesTheOldFileOrTheNewOneAndNothingElse) {
    test::TemporaryFolder folder;
    const fs::path target = folder / "list.fam";
    const std::string oldText = "the old list\r\n";
    std::string newText;
    while (newText.size() < 8 * 1024 * 1024) {
        newText += "Surname " + std::to_string(newText.size()) + "\r\n";
    }

    // How long a save takes here, so that the kills fall all over it.
    test::WriteBytes(target, oldText);
    const auto start = steady_clock::now();
    const pid_t whole = StartSaving(target, newText);
    int status = 0;
    ::waitpid(whole, &status, 0);
    const auto duration = duration_cast<microseconds>(steady_clock::now() - start);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(test::ReadBytes(target), newText);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", a whole save takes " +
                 std::to_string(duration.count()) + " us");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, duration.count() * 6 / 5);
    constexpr int kKills = 12;
    for (int kill = 0; kill < kKills; ++kill) {
        test::WriteBytes(target, oldText);
        const pid_t child = StartSaving(target, newText);
        const microseconds after(delay(random));
        std::this_thread::sleep_for(after);
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        SCOPED_TRACE("killed after " + std::to_string(after.count()) + " us");
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"list.fam"});
        const std::string left = test::ReadBytes(target);
        EXPECT_TRUE(left == oldText || left == newText)
            << "the file holds " << left.size() << " bytes of neither text";
    }
}

} // namespace
} // namespace session
