#pragma once

// Letting the program and the X server catch up between two timed steps, untimed.

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace bench {

// A few rounds of the events that are due.
inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// Until the X server has done everything asked of it so far: one round trip. Nothing on a platform
// other than X.
inline void WaitForDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

} // namespace bench
