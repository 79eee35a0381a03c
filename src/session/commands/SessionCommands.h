#pragma once

// The save and open commands of the main window: a file dialog, then the session list written to
// or read from the chosen file. Failures raise the program's errors, which the caller's error guard
// shows. Before either goes on, the user is told of copies of old text that interrupted saves left
// beside the chosen file (see OldTextCopyNotice).

#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

// What a save did: nothing (the user cancelled), made a new file, or wrote over the one there.
enum class TSaveOutcome { Cancelled, NewFile, Replaced };

// Saves to the chosen name with ".fam" appended, always; the dialog keeps the extended name as its
// next proposal. Does nothing when the user cancels.
TSaveOutcome RunSaveCommand(vcl::TSaveDialog& dialog, vcl::TMemo& list);

// Replaces the list with the chosen file, read exactly as named. False when the user cancelled;
// a file that cannot be read raises and leaves the list as it was.
bool RunOpenCommand(vcl::TOpenDialog& dialog, vcl::TMemo& list);
