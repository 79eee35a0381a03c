#include "TypeAhead.h"

#include "ApplicationFilter.h"
#include "KeyRepeat.h"

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <utility>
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

// A key event as the server sent it, numbered in the order it first came, and the window Qt was
// to hand it to.
struct TServerKey {
    xcb_key_press_event_t Event;
    unsigned long long Order;
    xcb_window_t Receiver;
    // A press stamped with the time of the same key's release before it: a held key's repeat.
    bool Repeat;
};

class TTypeAhead final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TTypeAhead(QObject* parent) : QObject(parent), connection_(ServerConnection()) {
        if (connection_ != nullptr) {
            qApp->installNativeEventFilter(this);
        }
    }
    // Made a child of the application, so it may go with it, once there is no application left
    // to filter for.
    ~TTypeAhead() override {
        if (connection_ != nullptr && QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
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
    // The key on its way, as Qt gives it to a control: kept instead if that control's window has
    // just been hidden.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Hide && receiver->isWidgetType()) {
            HandKeyboardOn(*static_cast<QWidget*>(receiver));
            return false;
        }
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !receiver->isWidgetType() || !onItsWay_) {
            return false;
        }
        const auto& key = *static_cast<const QKeyEvent*>(event);
        const std::uint8_t type = key.type() == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        const xcb_key_press_event_t& server = onItsWay_->Event;
        // The screen reader's bridge hands the key on as a copy without the server's time.
        if ((server.response_type & ~kSentByAClient) != type ||
            server.detail != key.nativeScanCode() ||
            (server.time != key.timestamp() && key.timestamp() != 0)) {
            return false;
        }
        const TServerKey given = *std::exchange(onItsWay_, std::nullopt);
        NoteServerKeyGiven(given.Event.detail, given.Repeat);
        SendAgainSoon();
        if (static_cast<QWidget*>(receiver)->window()->isVisible()) {
            return false;
        }
        Keep(given);
        return true;
    }

private:
    static constexpr std::uint8_t kSentByAClient = 0x80;
    static constexpr std::chrono::milliseconds kLongerThanTheBridgeWaits{250};

    // Where Qt hands a key: the window it last saw get the keyboard, else the one the server
    // gave the key to.
    xcb_window_t Receiver(const xcb_key_press_event_t& key) const {
        return keyboard_ != XCB_NONE ? keyboard_ : key.event;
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

    // Qt reads the server's events in batches and hands them on after the batch, so a key that
    // came with the one that opens or closes a window would still go where that one went. So Qt
    // is handed one key at a time, each once it has given on the one before; the others wait and
    // are sent again through the server.
    bool Arrived(const xcb_key_press_event_t& event) {
        const bool sentAgain = (event.response_type & kSentByAClient) != 0 && inFlight_;
        const bool press = (event.response_type & ~kSentByAClient) == XCB_KEY_PRESS;
        const bool repeat = sentAgain ? inFlightRepeat_
                                      : press && event.detail == lastRelease_.detail &&
                                            event.time == lastRelease_.time;
        if (!sentAgain && !press) {
            lastRelease_ = event;
        }
        const TServerKey key{event, sentAgain ? inFlightOrder_ : ++order_, Receiver(event), repeat};
        inFlight_ = inFlight_ && !sentAgain;
        // A key waits behind those typed before it.
        const bool waits = (!kept_.empty() && kept_.front().Order < key.Order) ||
                           (!sentAgain && inFlight_) || onItsWay_;
        if (!waits && MayTakeKeys(WindowOf(key.Receiver))) {
            onItsWay_ = key;
            QMetaObject::invokeMethod(this, &TTypeAhead::Settle, Qt::QueuedConnection);
            return false;
        }
        Keep(key);
        return true;
    }

    // After Qt has handed on the batch: a key it has not given to any control was dropped, and
    // goes to the modal window that now blocks the window it was for, as it would have on the
    // design platform; else (a shortcut of Qt's took it) it is done with.
    void Settle() {
        if (!onItsWay_) {
            SendAgain();
        } else if (QAccessible::isActive()) {
            // The screen reader's bridge holds every key until the screen reader has seen it,
            // waiting at most a tenth of a second, and hands it on after, or not at all when the
            // screen reader took it for itself. A timer of the loop due after the bridge's wait
            // comes after the bridge's own.
            QTimer::singleShot(kLongerThanTheBridgeWaits, this,
                               [this, order = onItsWay_->Order] { SettleKey(order); });
        } else {
            SettleKey(onItsWay_->Order);
        }
    }

    void SettleKey(unsigned long long order) {
        if (onItsWay_ && onItsWay_->Order == order) {
            const TServerKey dropped = *std::exchange(onItsWay_, std::nullopt);
            const QWindow* receiver = WindowOf(dropped.Receiver);
            if (receiver != nullptr && BlockedByAModalWindow(*receiver)) {
                Keep(dropped);
            }
        }
        SendAgain();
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
        if (inFlight_ || onItsWay_ || kept_.empty() || keyboard_ == XCB_NONE ||
            !MayTakeKeys(WindowOf(keyboard_))) {
            return;
        }
        xcb_key_press_event_t event = kept_.front().Event;
        inFlightOrder_ = kept_.front().Order;
        inFlightRepeat_ = kept_.front().Repeat;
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
    // The kept keys in the order they came, and the one handed to Qt that it has not given on yet.
    std::deque<TServerKey> kept_;
    std::optional<TServerKey> onItsWay_;
    // A kept key sent to the server and not yet back.
    bool inFlight_ = false;
    unsigned long long inFlightOrder_ = 0;
    bool inFlightRepeat_ = false;
    xcb_key_release_event_t lastRelease_{};
};

} // namespace

void InstallTypeAhead() {
    InstallApplicationFilter<TTypeAhead>();
}

} // namespace vcl::qt
