#pragma once

// A key held down: the X server repeats it as a release and a press stamped with the same server
// time, which no person can type. Qt flags such a press as a repeat only when it finds the press
// already waiting as it reads the release; on a loaded machine the press often comes later and
// arrives unflagged. The stamps tell it whatever the timing.

class QKeyEvent;

namespace vcl::qt {

// Notes a key's release as the application sees it.
void NoteKeyRelease(const QKeyEvent& release);

// Notes the server's key that Qt is handing on now, judged by its time where it came from the
// server: the screen reader's bridge hands a key on later, as a copy without the server's time.
void NoteServerKeyGiven(unsigned keycode, bool repeat);

// Whether `press` repeats a key held down: flagged by Qt, or the same key as the last release and
// stamped with its time, or the server's key being handed on, judged a repeat. A press without a
// server time and not from the server (one the program sends itself) is a press.
bool IsKeyRepeat(const QKeyEvent& press);

} // namespace vcl::qt
