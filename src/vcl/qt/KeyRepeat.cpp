#include "KeyRepeat.h"

#include <QKeyEvent>

namespace vcl::qt {

namespace {
struct TRelease {
    quint32 Keycode = 0;
    quint64 Time = 0;
};
TRelease lastRelease;
} // namespace

void NoteKeyRelease(const QKeyEvent& release) {
    lastRelease = {.Keycode = release.nativeScanCode(), .Time = release.timestamp()};
}

bool IsKeyRepeat(const QKeyEvent& press) {
    if (press.isAutoRepeat()) {
        return true;
    }
    return press.nativeScanCode() != 0 && press.timestamp() != 0 &&
           press.nativeScanCode() == lastRelease.Keycode && press.timestamp() == lastRelease.Time;
}

} // namespace vcl::qt
