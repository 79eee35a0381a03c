#include "DisplayProbe.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>
#include <xcb/xcb.h>

namespace vcl::qt {

namespace {

// What the alarm writes: set up before the wait, since a signal handler may only write.
std::string timeoutMessage;

extern "C" void GiveUpWaiting(int) {
    const ssize_t written = ::write(STDERR_FILENO, timeoutMessage.data(), timeoutMessage.size());
    (void)written;
    ::_exit(1);
}

std::string Reason(int error) {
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
        return "nothing answers there, or the display refused the connection (no access)";
    }
}

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

} // namespace

std::string DisplayProblem(const std::string& titleForTimeout, unsigned patience) {
    // Only X is asked; another platform the user chose reports for itself.
    const char* platform = Variable("QT_QPA_PLATFORM");
    if (platform != nullptr && !std::string_view(platform).starts_with("xcb")) {
        return {};
    }
    const char* display = Variable("DISPLAY");
    const bool waylandToFallBackOn = platform == nullptr && Variable("WAYLAND_DISPLAY") != nullptr;
    if (display == nullptr) {
        return waylandToFallBackOn ? std::string() : "no display is named (DISPLAY is not set)";
    }
    const std::string named = std::string("the display \"") + display + "\"";
    timeoutMessage = titleForTimeout + " cannot start: " + named + " does not answer\n";
    struct sigaction wait {};
    struct sigaction before {};
    wait.sa_handler = GiveUpWaiting;
    ::sigaction(SIGALRM, &wait, &before);
    ::alarm(patience);
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    ::alarm(0);
    ::sigaction(SIGALRM, &before, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0 || waylandToFallBackOn) {
        return {};
    }
    return named + " cannot be used: " + Reason(error);
}

} // namespace vcl::qt
