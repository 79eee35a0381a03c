#pragma once

// What a window says without moving the focus, such as the result of a command. Screen readers
// present a notification when it comes into view, and read its text only when they come to handle
// that event, which may be after the next command has run. So every announcement is a notification
// of its own, which never changes its text: read late, it still says what it said when it was
// shown, in the order the announcements were made, and none is taken for a repeat of another. It
// is kept until a screen reader has had ample time to read it. Its text is its one label, which
// speech reads as a braille display shows it.
//
// What a command says as its dialog closes waits until a window of the program has the focus
// again: a screen reader drops what it has not read of a window that goes, and what it says of the
// window that comes back would cut the announcement short.

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <vector>

class QWidget;

namespace vcl::qt {

class TAnnouncer {
public:
    explicit TAnnouncer(QWidget& window);
    ~TAnnouncer();
    TAnnouncer(const TAnnouncer&) = delete;
    TAnnouncer& operator=(const TAnnouncer&) = delete;

    void Say(const QString& text);

private:
    void Show(const QString& text);
    void ShowWaiting();
    void DropDue();

    // A notification shown, and when it is to go.
    struct TShown {
        QAccessible::Id Id;
        std::chrono::steady_clock::time_point Due;
    };

    QWidget& window_;
    std::deque<TShown> shown_;
    std::vector<QString> waiting_;
    // The owner of the timers and connections, so that none outlives the announcer.
    QObject timers_;
    QTimer* longestWait_ = nullptr;
    QTimer* dropDue_ = nullptr;
    QMetaObject::Connection focusCameBack_;
};

} // namespace vcl::qt
