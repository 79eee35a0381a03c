#include "ActiveWindowFollowsKeyboard.h"

#include "ApplicationFilter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace vcl::qt {

namespace {

QWidget* WindowWithTheKeyboard() {
    QWindow* keyboard = QGuiApplication::focusWindow();
    if (keyboard == nullptr) {
        return nullptr;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == keyboard && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

class TActiveWindowFollowsKeyboard final : public QObject {
public:
    using QObject::QObject;

protected:
    // Qt ends the popup state before the popup's hide event, so the last popup's hide is the first
    // moment Qt's record of the active window can be mended.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Hide || !receiver->isWidgetType() ||
            static_cast<QWidget*>(receiver)->windowType() != Qt::Popup ||
            QApplication::activePopupWidget() != nullptr) {
            return false;
        }
        QWidget* keyboard = WindowWithTheKeyboard();
        if (keyboard != nullptr && keyboard != QApplication::activeWindow()) {
            QApplication::setActiveWindow(keyboard);
        }
        return false;
    }
};

} // namespace

void InstallActiveWindowFollowsKeyboard() {
    InstallApplicationFilter<TActiveWindowFollowsKeyboard>();
}

} // namespace vcl::qt
