#pragma once

// For the rows "screen reader listening": bench/run starts a listener on the accessibility bus and
// says a screen reader runs, as one does, and Qt's accessibility bridge then comes up once the bus
// has answered.

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace bench {

// Runs the event loop until the bridge is on, for ten seconds at most; says so on stderr and
// returns false when it stays off, so that a row without a listener is never taken for one with.
inline bool WaitForAccessibilityBridge(const char* benchmark) {
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    if (!QAccessible::isActive()) {
        std::fprintf(stderr, "%s: Qt's accessibility bridge is off\n", benchmark);
        return false;
    }
    return true;
}

} // namespace bench
