/*
 * Runs an action, either here or in a forked child that may first give up root, and turns the
 * vcl::Exception it raises into a comparable Failure. The child writes type name, newline and
 * message into a pipe; the parent reads that pipe to its end, waits for the child and splits the
 * text. An exit status other than 0 takes precedence over whatever was reported.
 */
#include "ChildProcess.h"

#include "vcl/core/Exceptions.h"

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace files::test {

Failure FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const vcl::Exception& error) {
        return {typeid(error).name(), error.Message().Bytes()};
    }
    return {};
}

User UnusedUser(int skip) {
    // Only ids free as both user and group count against `skip`: with 1, the first free id is
    // passed over and the second returned.
    for (uid_t id = 42000; id < 60000; ++id) {
        if (::getpwuid(id) == nullptr && ::getgrgid(id) == nullptr && skip-- == 0) {
            return {id, id};
        }
    }
    throw std::runtime_error("no unused user id");
}

namespace {

[[noreturn]] void RunChild(int out, const std::optional<User>& user,
                           const std::function<void()>& action,
                           const std::function<void()>& prepare) {
    ::umask(022);
    if (prepare) {
        prepare();
    }
    // The groups go first, since a process that has dropped root may no longer change them.
    if (user &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(user->gid, user->gid, user->gid) != 0 ||
         ::setresuid(user->uid, user->uid, user->uid) != 0)) {
        std::_Exit(3);
    }
    const Failure failure = FailureOf(action);
    const std::string report = failure.type + '\n' + failure.message;
    if (::write(out, report.data(), report.size()) != static_cast<ssize_t>(report.size())) {
        std::_Exit(4);
    }
    std::_Exit(0);
}

} // namespace

bool CanBecomeAnUnusedUser() {
    static const bool can = ::geteuid() == 0 && FailureInChild(UnusedUser(), [] {}) == Failure{};
    return can;
}

Failure FailureInChild(const std::optional<User>& user, const std::function<void()>& action,
                       const std::function<void()>& prepare) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        throw std::runtime_error("no pipe");
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        RunChild(pipe[1], user, action, prepare);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[4096];
    // Reading comes before waiting: a child whose report overfills the pipe would block in write
    // and never exit.
    for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {"child process", "ended with status " + std::to_string(status)};
    }
    // The first newline splits, so a message may hold more of them. No error arrives as a lone
    // newline and gives two empty strings, equal to Failure{}.
    const std::size_t newline = report.find('\n');
    return {report.substr(0, newline), report.substr(newline + 1)};
}

} // namespace files::test
