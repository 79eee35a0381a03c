#pragma once

// Whether the X display the program is about to use can be used, asked before Qt is: Qt ends the
// process with an abort and a misleading hint about its plugins when it cannot reach a display.

#include <string>

struct xcb_connection_t;

namespace vcl::qt {

// Connects to the display on construction and stays connected until destroyed. It is meant to live
// until Qt has its own connection: an X server whose last client leaves resets itself, and the
// program's windows would then wait for the whole reset where nothing else is on the display yet
// (a session that starts with this program, a test server).
class TDisplayProbe {
public:
    // A display that takes the connection but never answers ends the program after `patience`
    // seconds with `titleForTimeout` and code 1, since nothing can take the program back from that
    // wait.
    explicit TDisplayProbe(const std::string& titleForTimeout, unsigned patience = 10);
    TDisplayProbe(const TDisplayProbe&) = delete;
    TDisplayProbe& operator=(const TDisplayProbe&) = delete;
    ~TDisplayProbe();

    // Empty when the windows may go where Qt will put them (an X display that answered, a platform
    // other than X, a Wayland display to fall back on); otherwise why not, naming the display.
    const std::string& Problem() const { return problem_; }

private:
    xcb_connection_t* connection_ = nullptr;
    std::string problem_;
};

} // namespace vcl::qt
