/*
 * Judges a press against two remembered notes, the last release and the server key last handed on,
 * so both must be noted before the press they concern is judged.
 */
#include "KeyRepeat.h"

#include <QKeyEvent>

namespace vcl::qt {

namespace {
struct TRelease {
    quint32 Keycode = 0;
    quint64 Time = 0;
};
TRelease lastRelease;

struct TGiven {
    unsigned Keycode = 0;
    bool Repeat = false;
};
TGiven given;
} // namespace

void NoteKeyRelease(const QKeyEvent& release) {
    lastRelease = {.Keycode = release.nativeScanCode(), .Time = release.timestamp()};
}

void NoteServerKeyGiven(unsigned keycode, bool repeat) {
    given = {.Keycode = keycode, .Repeat = repeat};
}

bool IsKeyRepeat(const QKeyEvent& press) {
    if (press.isAutoRepeat() || (given.Repeat && press.nativeScanCode() == given.Keycode)) {
        return true;
    }
    // Zero stands for no code or time, so the empty initial release matches nothing.
    return press.nativeScanCode() != 0 && press.timestamp() != 0 &&
           press.nativeScanCode() == lastRelease.Keycode && press.timestamp() == lastRelease.Time;
}

} // namespace vcl::qt
