#include "DisplayProbe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

namespace vcl::qt {

namespace {

// What the alarm writes, and where: set up before the wait, since a signal handler may only write.
std::string timeoutMessage;
int errorStream = STDERR_FILENO;

extern "C" void GiveUpWaiting(int) {
    const ssize_t written = ::write(errorStream, timeoutMessage.data(), timeoutMessage.size());
    (void)written;
    ::_exit(1);
}

// The X library writes a server's refusal (its own words, "Authorization required, …") straight
// to the error stream; it is caught here to become the reason the program gives.
class CaughtErrorStream {
public:
    CaughtErrorStream() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return;
        }
        // The stream is replaced only once a copy to put back is made: without one, the program's
        // own message would go into the pipe and be lost. The X library's words then go out as
        // they are.
        const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
            if (saved >= 0) {
                ::close(saved);
            }
            ::close(ends[0]);
            ::close(ends[1]);
            return;
        }
        ::close(ends[1]);
        read_ = ends[0];
        saved_ = saved;
        errorStream = saved_;
    }
    CaughtErrorStream(const CaughtErrorStream&) = delete;
    CaughtErrorStream& operator=(const CaughtErrorStream&) = delete;
    ~CaughtErrorStream() { Release(); }

    // Puts the error stream back and returns what was written to it meanwhile, in one line.
    std::string Release() {
        if (saved_ < 0) {
            return {};
        }
        while (::dup2(saved_, STDERR_FILENO) < 0 && errno == EINTR) {
        }
        ::close(std::exchange(saved_, -1));
        errorStream = STDERR_FILENO;
        std::string caught;
        char buffer[512];
        for (ssize_t count; (count = ::read(read_, buffer, sizeof buffer)) > 0;) {
            caught.append(buffer, static_cast<std::size_t>(count));
        }
        ::close(std::exchange(read_, -1));
        for (char& byte : caught) {
            byte = byte == '\n' ? ' ' : byte;
        }
        while (!caught.empty() && caught.back() == ' ') {
            caught.pop_back();
        }
        return caught;
    }

private:
    int read_ = -1;
    int saved_ = -1;
};

std::string Reason(int error, const std::string& serverSaid) {
    if (!serverSaid.empty()) {
        return "the display refused the connection: " + serverSaid;
    }
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "the display name cannot be understood";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the display has no such screen";
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return "the connection to the display failed";
    default:
        return "no X server answers there";
    }
}

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

} // namespace

TDisplayProbe::TDisplayProbe(const std::string& titleForTimeout, unsigned patience) {
    // Only X is asked; another platform the user chose reports for itself.
    const char* platform = Variable("QT_QPA_PLATFORM");
    if (platform != nullptr && !std::string_view(platform).starts_with("xcb")) {
        return;
    }
    const char* display = Variable("DISPLAY");
    const bool waylandToFallBackOn = platform == nullptr && Variable("WAYLAND_DISPLAY") != nullptr;
    if (display == nullptr) {
        if (!waylandToFallBackOn) {
            problem_ = "no display is named (DISPLAY is not set)";
        }
        return;
    }
    const std::string named = std::string("the display \"") + display + "\"";
    timeoutMessage = titleForTimeout + " cannot start: " + named + " does not answer\n";
    struct sigaction wait {};
    struct sigaction before {};
    wait.sa_handler = GiveUpWaiting;
    ::sigaction(SIGALRM, &wait, &before);
    CaughtErrorStream caught;
    ::alarm(patience);
    connection_ = xcb_connect(display, nullptr);
    ::alarm(0);
    ::sigaction(SIGALRM, &before, nullptr);
    const std::string serverSaid = caught.Release();
    const int error = xcb_connection_has_error(connection_);
    if (error != 0 && !waylandToFallBackOn) {
        problem_ = named + " cannot be used: " + Reason(error, serverSaid);
    }
}

TDisplayProbe::~TDisplayProbe() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

} // namespace vcl::qt
