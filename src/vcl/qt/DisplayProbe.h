#pragma once

// Whether the X display the program is about to use can be used, asked before Qt is: Qt ends the
// process with an abort and a misleading hint about its plugins when it cannot reach a display.

#include <string>

namespace vcl::qt {

// Empty when the windows may go where Qt will put them (an X display that answered, a platform
// other than X, a Wayland display to fall back on); otherwise why not, naming the display. A
// display that takes the connection but never answers ends the program after `patience` seconds
// with `titleForTimeout` and code 1, since nothing can take the program back from that wait.
std::string DisplayProblem(const std::string& titleForTimeout, unsigned patience = 10);

} // namespace vcl::qt
