#include "Announcer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <utility>

namespace vcl::qt {

namespace {

// Long enough for a screen reader that is seconds behind, flooded by a burst of commands; the kept
// notifications cost a few bytes each.
constexpr std::chrono::seconds kReadingTime{30};

// The text of an announcement: the one label of its notification. Screen readers build what a
// braille display shows of a notification, and what they keep in its history, from its labels, and
// drop a label that says what the notification's name says; so the notification has no name and
// the label alone holds the text, which speech reads the same.
class TAnnouncedTextAccessible final : public QAccessibleInterface {
public:
    TAnnouncedTextAccessible(QAccessibleInterface& notification, QString text)
        : notification_(notification), text_(std::move(text)) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return notification_.window(); }
    QAccessibleInterface* parent() const override { return &notification_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return notification_.rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return notification_.state(); }

private:
    QAccessibleInterface& notification_;
    const QString text_;
};

// One announcement, its text fixed.
class TNotificationAccessible final : public QAccessibleInterface {
public:
    TNotificationAccessible(QWidget& window, const QString& text)
        : window_(window), text_(new TAnnouncedTextAccessible(*this, text)),
          textId_(QAccessible::registerAccessibleInterface(text_)) {}
    ~TNotificationAccessible() override { QAccessible::deleteAccessibleInterface(textId_); }
    TNotificationAccessible(const TNotificationAccessible&) = delete;
    TNotificationAccessible& operator=(const TNotificationAccessible&) = delete;

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_.windowHandle(); }
    // The window it speaks for, which does not count it among its children: a screen reader reads
    // it from its event, and one that walks the window, as flat review does, would otherwise slow
    // down with every announcement kept.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&window_);
    }
    QAccessibleInterface* child(int index) const override { return index == 0 ? text_ : nullptr; }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == text_ ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    // No place of its own: a point at the window's corner.
    QRect rect() const override { return {window_.mapToGlobal(QPoint(0, 0)), QSize(0, 0)}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !window_.isVisible();
        return state;
    }

private:
    QWidget& window_;
    TAnnouncedTextAccessible* text_;
    const QAccessible::Id textId_;
};

// The program has a window with the focus, and no modal window is up or going.
bool Settled() {
    return QGuiApplication::focusWindow() != nullptr &&
           QApplication::activeModalWidget() == nullptr;
}

// A window manager gives the focus back within a moment; without one it may never come.
constexpr std::chrono::seconds kLongestWait{2};

} // namespace

TAnnouncer::TAnnouncer(QWidget& window)
    : window_(window), longestWait_(new QTimer(&timers_)), dropDue_(new QTimer(&timers_)) {
    longestWait_->setSingleShot(true);
    longestWait_->setInterval(kLongestWait);
    QObject::connect(longestWait_, &QTimer::timeout, &timers_, [this] { ShowWaiting(); });
    dropDue_->setSingleShot(true);
    QObject::connect(dropDue_, &QTimer::timeout, &timers_, [this] { DropDue(); });
}

TAnnouncer::~TAnnouncer() {
    for (const TShown& shown : shown_) {
        QAccessible::deleteAccessibleInterface(shown.Id);
    }
}

void TAnnouncer::Say(const QString& text) {
    if (waiting_.empty() && Settled()) {
        Show(text);
        return;
    }
    waiting_.push_back(text);
    if (waiting_.size() > 1) {
        return;
    }
    // Once the focus has come back, and what it moved has been told.
    focusCameBack_ =
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &timers_, [this] {
            if (Settled()) {
                QObject::disconnect(focusCameBack_);
                QTimer::singleShot(0, &timers_, [this] { ShowWaiting(); });
            }
        });
    longestWait_->start();
}

void TAnnouncer::ShowWaiting() {
    QObject::disconnect(focusCameBack_);
    longestWait_->stop();
    std::vector<QString> texts;
    texts.swap(waiting_);
    for (const QString& text : texts) {
        Show(text);
    }
}

void TAnnouncer::Show(const QString& text) {
    auto* notification = new TNotificationAccessible(window_, text);
    shown_.push_back({QAccessible::registerAccessibleInterface(notification),
                      std::chrono::steady_clock::now() + kReadingTime});
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    // One timer for all of them, set for the oldest: a timer of its own for each announcement
    // would be made and registered at every command.
    if (!dropDue_->isActive()) {
        dropDue_->start(kReadingTime);
    }
}

// Every notification is kept equally long, so the oldest go first.
void TAnnouncer::DropDue() {
    const auto now = std::chrono::steady_clock::now();
    while (!shown_.empty() && shown_.front().Due <= now) {
        QAccessible::deleteAccessibleInterface(shown_.front().Id);
        shown_.pop_front();
    }
    if (!shown_.empty()) {
        dropDue_->start(std::chrono::ceil<std::chrono::milliseconds>(shown_.front().Due - now));
    }
}

} // namespace vcl::qt
