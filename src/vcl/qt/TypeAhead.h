#pragma once

// Keys typed ahead while a window opens or closes reach the window that gets the keyboard, in
// order, as they wait in the thread's queue on the design platform. On X the window manager moves
// the keyboard in its own time, and Qt hands a key to the window it last saw get the keyboard:
// until the move is done, a key goes to a window that a modal window now blocks, where Qt drops
// it, or to a window that has just been hidden, where nobody takes it. Such keys, their releases
// and every key after them are kept as the server sent them, and sent again, in order, to the
// window that has the keyboard once it is one that may take them. Off X this does nothing.

namespace vcl::qt {

// Installs the queue once; the forms' key dispatch installs it with itself.
void InstallTypeAhead();

} // namespace vcl::qt
