#pragma once

// The scale of a Wayland desktop's screens, asked before Qt starts, when the choice between X
// (through the desktop's X server) and Wayland itself is still open.

namespace vcl::qt {

// The largest scale the compositor named by WAYLAND_DISPLAY gives any of its screens (2 for a
// screen shown at 200 %, and for most at 125 % or 150 %: a compositor that scales by fractions
// names the next whole number); 0 where no compositor is named or none answers within
// `patienceMs` milliseconds.
int LargestWaylandScale(int patienceMs = 2000);

} // namespace vcl::qt
