/*
 * Keeps test input in step with a real X server, over the connection Qt itself uses; without one,
 * both entry points return at once. One makes the server note a property change on the window and
 * runs Qt's event loop until a filter sees that note, so Qt has read a recent server time. The
 * other asks the server who has the input focus and compares the answer with Qt's focus window.
 */
#include "ServerInput.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr char kAtomName[] = "SMEKHOTVOR_RANDOM_USER_TIME";
constexpr int kLongestWaitMs = 1000;

class TPropertyNoteWatch : public QAbstractNativeEventFilter {
public:
    TPropertyNoteWatch(xcb_window_t window, xcb_atom_t atom) : window_(window), atom_(atom) {
        qApp->installNativeEventFilter(this);
    }
    ~TPropertyNoteWatch() override { qApp->removeNativeEventFilter(this); }

    bool Seen = false;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events another client sent, so it is masked off before the type
        // is compared.
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            const auto* note = static_cast<const xcb_property_notify_event_t*>(message);
            // Once set it stays set: a later note for another window or atom must not undo it.
            Seen = Seen || (note->window == window_ && note->atom == atom_);
        }
        // Qt goes on to read the note and takes its time.
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t atom_;
};

xcb_connection_t* ServerConnection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t TimeAtom(xcb_connection_t* connection) {
    // Asked once per process; a failed request is kept too, as XCB_ATOM_NONE, and then every later
    // catch-up returns early.
    static const xcb_atom_t atom = [connection] {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection,
                                  xcb_intern_atom(connection, 0, sizeof kAtomName - 1, kAtomName),
                                  nullptr),
            &std::free);
        return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    return atom;
}

} // namespace

void CatchUpWithTheServerTime(QWindow& window) {
    xcb_connection_t* connection = ServerConnection();
    if (connection == nullptr) {
        return;
    }
    const xcb_atom_t atom = TimeAtom(connection);
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Must be in place before the request goes out, or the note could pass unseen.
    TPropertyNoteWatch watch(id, atom);
    // Appending nothing leaves the value as it is; the server still notes the change.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, atom, XCB_ATOM_INTEGER, 32, 0,
                        nullptr);
    // xcb buffers requests; unsent, this one could leave the wait below to run its full 1000 ms.
    xcb_flush(connection);
    static_cast<void>(QTest::qWaitFor([&] { return watch.Seen; }, kLongestWaitMs));
}

bool QtAndTheServerAgreeWhereTheKeyboardIs() {
    xcb_connection_t* connection = ServerConnection();
    if (connection == nullptr) {
        return true;
    }
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    if (reply == nullptr) {
        return true;
    }
    // Stays null when the focus is on no window of this program, which agrees with Qt only if Qt
    // has no focus window either.
    QWindow* serverSays = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Asking a window without a native one for its id would make it one.
        if (window->handle() != nullptr && window->winId() == reply->focus) {
            serverSays = window;
        }
    }
    return serverSays == QGuiApplication::focusWindow();
}
