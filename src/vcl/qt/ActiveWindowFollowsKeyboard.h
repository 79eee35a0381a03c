#pragma once

// Qt's active window follows the window system's keyboard, except while a popup is open: a move
// of the keyboard then goes unrecorded, since the popup holds the keyboard itself. A file dialog
// accepted with Return while the list of its name completion is up closes under that list, and
// the window that gets the keyboard back is never made active: no control has the focus, the
// window looks inactive and a screen reader is told nothing. So once the last popup has gone, the
// window that has the keyboard is made the active one.

namespace vcl::qt {

// Installs the watch once; each form's window calls it when it is made.
void InstallActiveWindowFollowsKeyboard();

} // namespace vcl::qt
