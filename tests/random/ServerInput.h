#pragma once

// What a person's input through the X server gives a program and Qt's test input does not.
//
// Input reaches a program through the X server, stamped with the server's time, and Qt keeps the
// latest stamp as the time of its own requests: the activation of a window it shows carries it to
// the window manager, and the focus it then sets carries the manager's. The random user's input
// comes through Qt's test functions and bypasses the server, so Qt's time stays at the last event
// the server sent, which may be older than the last change of the keyboard's window; the server
// then ignores the focus for it without a word. Before each of the user's actions the random user
// brings Qt's time up to the server's, as the input would.
//
// Qt also takes its own activation request for the keyboard's arrival, before the window manager
// has acted on it. A person sees where the keyboard went on the screen, that is, where the server
// put it; so the random user waits until Qt and the server agree.
//
// Off an X server both are no-ops.

class QWindow;

// Changes a property of `window` without changing its value, and waits until Qt has read the
// server's note of the change with its time stamp.
void CatchUpWithTheServerTime(QWindow& window);

// Whether the window that Qt says has the keyboard is the one the server gives it to (none of the
// program's windows counts as the same as no window).
bool QtAndTheServerAgreeWhereTheKeyboardIs();
