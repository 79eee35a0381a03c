#pragma once

// The one dispatch of the forms' keys: a key pressed in a form's window runs the command of that
// key (TForm::FindShortCut) before the control with the focus sees it, as a window's shortcut
// does. The keypad's Enter is Return. A letter key is matched by its place under any layout. A key
// held down acts once; its repeats are swallowed. Keys typed ahead while a window opens or closes
// are kept for the window that gets the keyboard (TypeAhead.h).

namespace vcl::qt {

// Installs the dispatch once; each form's window calls it when it is made.
void InstallFormKeys();

} // namespace vcl::qt
