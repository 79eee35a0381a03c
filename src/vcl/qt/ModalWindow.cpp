#include "ModalWindow.h"

#include "FormWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <vector>

namespace vcl::qt {

namespace {

// Changes the stay-on-top state of a shown window in place: changing a widget's window flags
// would unmap and map it again, losing its place in the stacking order.
void SetStaysOnTop(QWidget& window, bool onTop) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) {
        handle->setFlags(flags);
    }
}

} // namespace

QWidget* ModalParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    const TForm* mainForm = Application->MainForm();
    return mainForm != nullptr ? &mainForm->Window() : nullptr;
}

int ExecModal(QDialog& dialog) {
    std::vector<QPointer<QWidget>> lowered;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &dialog && window->isVisible() &&
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            SetStaysOnTop(*window, false);
            lowered.emplace_back(window);
        }
    }
    if (!lowered.empty()) {
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    const int result = dialog.exec();
    for (const QPointer<QWidget>& window : lowered) {
        if (window != nullptr) {
            SetStaysOnTop(*window, true);
            window->raise();
        }
    }
    return result;
}

} // namespace vcl::qt
