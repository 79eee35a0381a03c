#pragma once

// How a file operation failed, taken in this process or in a child that runs it as another user:
// permission checks pass for root, so tests where rights matter save as an unprivileged user.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <typeinfo>

namespace files::test {

struct Failure {
    std::string type; // the error's type name; empty when nothing was raised
    std::string message;
    friend bool operator==(const Failure&, const Failure&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Failure& failure) {
        return out << (failure.type.empty() ? "no error" : failure.type) << " \"" << failure.message
                   << '"';
    }
};

template <typename Error> Failure Raised(std::string message) {
    return {typeid(Error).name(), std::move(message)};
}

Failure FailureOf(const std::function<void()>& action);

struct User {
    uid_t uid;
    gid_t gid;
};

// A user and group id that no account or group of this system uses; `skip` picks a further one.
User UnusedUser(int skip = 0);

// Whether a child may take an unused user id: we are root, and not in a container whose user
// namespace maps no such id.
bool CanBecomeAnUnusedUser();

// Runs `action` in a child process, as `user` when given (which needs root), with the umask 022;
// `prepare` runs in the child first, as we are. A child that dies is reported as a failure of its
// own.
Failure FailureInChild(const std::optional<User>& user, const std::function<void()>& action,
                       const std::function<void()>& prepare = {});

} // namespace files::test
