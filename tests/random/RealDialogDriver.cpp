#include "RealDialogDriver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {

// Keys that move, choose, edit, go up a folder, open a context menu, rename or delete.
const Qt::Key kKeys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape,
                         Qt::Key_Up,     Qt::Key_Down,    Qt::Key_Left,   Qt::Key_Right,
                         Qt::Key_Home,   Qt::Key_End,     Qt::Key_PageUp, Qt::Key_Backspace,
                         Qt::Key_Delete, Qt::Key_F2,      Qt::Key_Menu,   Qt::Key_Space};
// Qt's test input types Latin letters only.
const char* const kTyped[] = {"a", "list", "/", "..", "~", "*", ".fam", "/tmp/", "x/y"};

} // namespace

TRealDialogDriver::TRealDialogDriver(std::mt19937_64& random, int events)
    : random_(random), left_(events) {
    QTimer::singleShot(0, this, &TRealDialogDriver::Step);
}

// Each step sets up the next before it acts: an action may run a loop of its own (a context
// menu, a question), and Qt would not run the same timer again inside it.
void TRealDialogDriver::Step() {
    QTimer::singleShot(0, this, &TRealDialogDriver::Step);
    QWidget* window = QApplication::activePopupWidget();
    if (window == nullptr) {
        window = QApplication::activeModalWidget();
    }
    if (window == nullptr) {
        return; // not up yet
    }
    ++sent_;
    if (left_-- > 0) {
        ActOn(*window);
    } else {
        QTest::keyClick(window, Qt::Key_Escape);
    }
}

void TRealDialogDriver::ActOn(QWidget& window) {
    std::vector<QWidget*> parts{&window};
    for (QWidget* part : window.findChildren<QWidget*>()) {
        if (part->isVisible() && part->isEnabled() && part->width() > 0 && part->height() > 0) {
            parts.push_back(part);
        }
    }
    QWidget* part = parts[static_cast<std::size_t>(Roll(static_cast<int>(parts.size())))];
    const QPoint at(Roll(part->width()), Roll(part->height()));
    // Keys go to the window's own focus: the program's windows lie under it and are not the
    // dialog's user's to change.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (focus != &window && !window.isAncestorOf(focus))) {
        focus = &window;
    }
    switch (Roll(10)) {
    case 0:
    case 1:
    case 2:
        QTest::mouseClick(part, Qt::LeftButton, {}, at);
        break;
    case 3:
        QTest::mouseDClick(part, Qt::LeftButton, {}, at);
        break;
    case 4: {
        // What a right click or the menu key asks of the window system.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, part->mapToGlobal(at));
        QApplication::sendEvent(part, &menu);
        break;
    }
    case 5:
    case 6:
        QTest::keyClicks(focus, QString::fromLatin1(kTyped[Roll(std::size(kTyped))]));
        break;
    default:
        QTest::keyClick(focus, kKeys[Roll(std::size(kKeys))]);
        break;
    }
}
