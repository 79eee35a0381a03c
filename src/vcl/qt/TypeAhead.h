#pragma once

// Keys typed ahead while a window opens or closes reach the window that gets the keyboard, in
// order, as they wait in the thread's queue on the design platform. On X the window manager moves
// the keyboard in its own time, Qt hands a key to the window it last saw get the keyboard, and it
// hands on the keys of a whole batch it has read only after the batch: so a key can go to a window
// that a modal window now blocks, where Qt drops it, or to a window that has just been hidden,
// where nobody takes it. Here Qt is given one key at a time, each once it has handed on the one
// before; a key that would go astray, and every key after it, is kept as the server sent it and
// sent again through the server, in order, once the window with the keyboard is one that may take
// it. While a screen reader listens, Qt's bridge to it hands each key on only once the screen
// reader has seen it, and the next key waits for that too. A window hidden while it has the
// keyboard hands it to the window it belongs to at once. Off X this does nothing.

namespace vcl::qt {

// Installs the queue once; the forms' key dispatch installs it with itself.
void InstallTypeAhead();

} // namespace vcl::qt
