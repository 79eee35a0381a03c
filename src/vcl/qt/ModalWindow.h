#pragma once

#include <QDialog>

namespace vcl::qt {

// Runs a modal window of the program (the error display, a file dialog) and returns its result.
// While it is up it lies above every stay-on-top window of the program, which are lowered to
// ordinary windows for that time so that none of them can be raised over it, and are put on top
// again when it closes.
int ExecModal(QDialog& dialog);

// The window a modal window belongs to: the active one, or the main form's when none is active
// (right after another modal window closed, or while the user is in another program), so that the
// modal window never gets a taskbar entry of its own.
QWidget* ModalParent();

} // namespace vcl::qt
