#pragma once

// Whether the windows' texts can be drawn at all, asked once the application is made: with no
// font installed Qt draws every letter as an empty box and says nothing.

#include <string>

namespace vcl::qt {

// Empty when an installed font has the letters of the texts; otherwise why not.
std::string FontProblem();

} // namespace vcl::qt
