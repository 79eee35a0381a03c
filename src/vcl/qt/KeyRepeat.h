#pragma once

// A key held down: the X server repeats it as a release and a press stamped with the same server
// time, which no person can type. Qt flags such a press as a repeat only when it finds the press
// already waiting as it reads the release; on a loaded machine the press often comes later and
// arrives unflagged. The stamps tell it whatever the timing.

class QKeyEvent;

namespace vcl::qt {

// Notes a key's release as the application sees it.
void NoteKeyRelease(const QKeyEvent& release);

// Whether `press` repeats a key held down: flagged by Qt, or the same key as the last release and
// stamped with its time. A press without a server time (one the program sends itself) is a press.
bool IsKeyRepeat(const QKeyEvent& press);

} // namespace vcl::qt
