#pragma once

// The one dispatch of the forms' keys: a key pressed in a form's window runs the command of that
// key (TForm::FindShortCut) before the control with the focus sees it, as a window's shortcut
// does. The keypad's Enter is Return. A key held down acts once; its repeats are swallowed.

namespace vcl::qt {

// Installs the dispatch once; each form's window calls it when it is made.
void InstallFormKeys();

} // namespace vcl::qt
