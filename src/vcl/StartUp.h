#pragma once

// The program's start: the application object, its title and windows, then the event loop until
// the main window closes.

#include "vcl/core/AnsiString.h"

#include <functional>

namespace vcl {

// Creates the application with `title`, runs `createForms` and the loop, and returns the exit
// code. A fault found while the windows are made (design data naming a picture, icon or key the
// program lacks) has no window to be shown in: it is written to the error stream, with the title,
// and the program ends with code 1. So does a display the windows cannot go to (none named, one
// that refuses or does not answer), which is asked before the application is made, and a system
// with no font to draw the texts with. Where the user has chosen no platform, a Wayland desktop
// with a scaled screen gets the windows as a Wayland client; any other keeps them on X where X is
// offered.
int RunProgram(const AnsiString& title, const std::function<void()>& createForms);

} // namespace vcl
