/*
 * Times a child process from its start to a moment the child chooses. The parent notes the clock,
 * starts the child with a pipe on the report descriptor and reads up to a newline; the child sends
 * its own clock reading and a text. The two readings can be subtracted because the monotonic clock
 * is shared between processes.
 */
#include "Spawn.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// A descriptor above the report's own number, so that the child's dup2 always makes a copy.
int AboveReportDescriptor(int fd) {
    // Both pipe ends are close-on-exec, and a plain dup2 of a descriptor onto itself would leave
    // that flag set, so the child would lose it.
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, kReportDescriptor + 1);
    close(fd);
    return moved;
}

} // namespace

void WriteReport(const std::string& text) {
    if (fcntl(kReportDescriptor, F_GETFD) == -1) {
        return;
    }
    const std::string line = std::to_string(MonotonicNanoseconds()) + ' ' + text + '\n';
    std::size_t written = 0;
    while (written < line.size()) {
        // A write may take only part of the line, so the next one goes on from where it stopped.
        const ssize_t n = write(kReportDescriptor, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

Report SpawnAndWaitForReport(const std::vector<std::string>& command) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the report");
    }
    const int readEnd = AboveReportDescriptor(ends[0]);
    const int writeEnd = AboveReportDescriptor(ends[1]);

    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, kReportDescriptor);

    const long long start = MonotonicNanoseconds();
    pid_t child = 0;
    // The command needs at least its first word, and that must be a path, since posix_spawn does
    // not search PATH.
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end before reading, or a child that ends without reporting
    // would never bring end of file and the loop would wait forever.
    close(writeEnd);
    if (failed != 0) {
        close(readEnd);
        throw std::runtime_error("cannot start " + command[0]);
    }

    std::string received;
    char buffer[256];
    while (received.find('\n') == std::string::npos) {
        const ssize_t n = read(readEnd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
    close(readEnd);
    int status = 0;
    // Reaps the child even when the report is incomplete, so that no zombie stays behind.
    waitpid(child, &status, 0);
    const std::size_t space = received.find(' ');
    const std::size_t end = received.find('\n');
    if (space == std::string::npos || end == std::string::npos || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command[0] + " ended without its report");
    }
    Report report;
    // Subtracted as whole nanoseconds first: 5,120,500,000 - 5,000,000,000 gives 120.5 ms.
    report.Milliseconds = static_cast<double>(std::stoll(received.substr(0, space)) - start) / 1e6;
    report.Text = received.substr(space + 1, end - space - 1);
    return report;
}

} // namespace bench
