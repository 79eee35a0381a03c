#include "TypeAhead.h"

#include "ApplicationFilter.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <xcb/xcb.h>

namespace vcl::qt {

namespace {

xcb_connection_t* ServerConnection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

QWindow* WindowOf(xcb_window_t id) {
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() != nullptr && window->winId() == id) {
            return window;
        }
    }
    return nullptr;
}

// Whether a modal window of the program keeps the keyboard from `window`: every window but the
// modal one, those that belong to it, and the popups (a name's completions), which Qt gives the
// keyboard to while they are up.
bool BlockedByAModalWindow(const QWindow& window) {
    const QWindow* modal = QGuiApplication::modalWindow();
    if (modal == nullptr || window.type() == Qt::Popup || window.type() == Qt::ToolTip) {
        return false;
    }
    for (const QWindow* owner = &window; owner != nullptr; owner = owner->transientParent()) {
        if (owner == modal) {
            return false;
        }
    }
    return true;
}

bool MayTakeKeys(const QWindow* window) {
    return window != nullptr && window->isVisible() && !BlockedByAModalWindow(*window);
}

// A key event as the server sent it, numbered in the order it first came.
struct TServerKey {
    xcb_key_press_event_t Event;
    unsigned long long Order;
};

class TTypeAhead final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TTypeAhead(QObject* parent) : QObject(parent), connection_(ServerConnection()) {
        if (connection_ != nullptr) {
            qApp->installNativeEventFilter(this);
        }
    }
    ~TTypeAhead() override {
        if (connection_ != nullptr) {
            qApp->removeNativeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~kSentByAClient) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            return Arrived(*static_cast<const xcb_key_press_event_t*>(message));
        // Qt's own record of the window with the keyboard, which it hands the keys to.
        case XCB_FOCUS_IN: {
            const auto& focus = *static_cast<const xcb_focus_in_event_t*>(message);
            if (focus.detail != XCB_NOTIFY_DETAIL_POINTER) {
                keyboard_ = focus.event;
                SendAgainSoon();
            }
            return false;
        }
        case XCB_FOCUS_OUT:
            if (static_cast<const xcb_focus_out_event_t*>(message)->detail !=
                XCB_NOTIFY_DETAIL_POINTER) {
                keyboard_ = XCB_NONE;
            }
            return false;
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
            SendAgainSoon();
            return false;
        default:
            return false;
        }
    }

protected:
    // Qt reads the server's keys in batches and hands them on after the batch, so a key that came
    // with the one that closes a window still goes to that window. Such a key is caught as Qt
    // gives it to the closed window, and kept in its place.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Hide && receiver->isWidgetType()) {
            HandKeyboardOn(*static_cast<QWidget*>(receiver));
            return false;
        }
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !receiver->isWidgetType()) {
            return false;
        }
        const auto& key = *static_cast<const QKeyEvent*>(event);
        const std::uint8_t type = key.type() == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        const auto given = std::ranges::find_if(passed_, [&](const TServerKey& passed) {
            return (passed.Event.response_type & ~kSentByAClient) == type &&
                   passed.Event.detail == key.nativeScanCode() &&
                   passed.Event.time == key.timestamp();
        });
        // Not one of the server's, or handed on from a control to its window.
        if (given == passed_.end()) {
            return false;
        }
        const TServerKey server = *given;
        passed_.erase(passed_.begin(), std::next(given));
        if (static_cast<QWidget*>(receiver)->window()->isVisible()) {
            return false;
        }
        Keep(server);
        return true;
    }

private:
    static constexpr std::uint8_t kSentByAClient = 0x80;
    static constexpr std::size_t kLongestBatch = 64;

    // Where Qt hands a key: the window it last saw get the keyboard, else the one the server
    // gave the key to.
    QWindow* Receiver(const xcb_key_press_event_t& key) const {
        return WindowOf(keyboard_ != XCB_NONE ? keyboard_ : key.event);
    }

    // A window of the program that is hidden while it has the keyboard hands it to the window it
    // belongs to at once, as the design platform activates the owner of a window that closes: the
    // window manager would give it some time later, and the keys typed meanwhile would go to no
    // window at all, not even to this program.
    void HandKeyboardOn(const QWidget& hidden) {
        const QWindow* window = hidden.isWindow() ? hidden.windowHandle() : nullptr;
        if (window == nullptr || window->handle() == nullptr || window->winId() != keyboard_) {
            return;
        }
        const QWindow* owner = window->transientParent();
        if (owner != nullptr && owner->isVisible() && owner->handle() != nullptr) {
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT,
                                static_cast<xcb_window_t>(owner->winId()), XCB_CURRENT_TIME);
            xcb_flush(connection_);
        }
    }

    bool Arrived(const xcb_key_press_event_t& event) {
        const bool sentAgain = (event.response_type & kSentByAClient) != 0 && inFlight_;
        const TServerKey key{event, sentAgain ? inFlightOrder_ : ++order_};
        inFlight_ = inFlight_ && !sentAgain;
        // A key waits behind those typed before it.
        const bool waits =
            (!kept_.empty() && kept_.front().Order < key.Order) || (!sentAgain && inFlight_);
        if (!waits && MayTakeKeys(Receiver(event))) {
            // A key Qt takes for a shortcut is not given on; a later key makes room.
            if (passed_.size() == kLongestBatch) {
                passed_.pop_front();
            }
            passed_.push_back(key);
            if (sentAgain) {
                SendAgainSoon();
            }
            return false;
        }
        Keep(key);
        return true;
    }

    void Keep(const TServerKey& key) {
        kept_.insert(std::ranges::upper_bound(kept_, key.Order, {}, &TServerKey::Order), key);
        SendAgainSoon();
    }

    // Once Qt has handed on what came before (the key sent last, the window shown, the keyboard
    // moved).
    void SendAgainSoon() {
        if (!kept_.empty()) {
            QMetaObject::invokeMethod(this, &TTypeAhead::SendAgain, Qt::QueuedConnection);
        }
    }

    // One key at a time: each may close the window that takes it or open another.
    void SendAgain() {
        if (inFlight_ || kept_.empty() || keyboard_ == XCB_NONE ||
            !MayTakeKeys(WindowOf(keyboard_))) {
            return;
        }
        xcb_key_press_event_t event = kept_.front().Event;
        inFlightOrder_ = kept_.front().Order;
        kept_.pop_front();
        const bool press = (event.response_type & ~kSentByAClient) == XCB_KEY_PRESS;
        event.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        event.event = keyboard_;
        event.child = XCB_NONE;
        xcb_send_event(connection_, 0, keyboard_,
                       press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
        inFlight_ = true;
    }

    xcb_connection_t* connection_;
    xcb_window_t keyboard_ = XCB_NONE;
    unsigned long long order_ = 0;
    // The kept keys in the order they came, and those handed to Qt that it has not given on yet.
    std::deque<TServerKey> kept_;
    std::deque<TServerKey> passed_;
    // A kept key sent to the server and not yet back.
    bool inFlight_ = false;
    unsigned long long inFlightOrder_ = 0;
};

} // namespace

void InstallTypeAhead() {
    InstallApplicationFilter<TTypeAhead>();
}

} // namespace vcl::qt
