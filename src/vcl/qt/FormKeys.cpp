#include "FormKeys.h"

#include "ApplicationFilter.h"
#include "FormWindow.h"
#include "KeyRepeat.h"
#include "TypeAhead.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <optional>

namespace vcl::qt {

namespace {

bool IsLatinLetterOrDigit(int key) {
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// Qt names a letter of another alphabet by its upper-case character.
bool IsOtherLetter(int key) {
    return key > 0x7f && key < Qt::Key_Escape && QChar::isLetter(static_cast<char32_t>(key));
}

// A letter key is matched by its place whatever the layout, as the design platform's virtual keys
// are: the layout's Latin letter where it has one (so that a layout with its letters elsewhere
// keeps them), else the letter that the place has on a US keyboard. The digits' row gives its
// digits under every layout.
std::optional<TVirtualKey> VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (IsLatinLetterOrDigit(key)) {
        // Qt's codes of letters and digits are their upper-case characters, as the keys' are.
        return static_cast<TVirtualKey>(key);
    }
    if (const std::optional<TVirtualKey> placed = KeyAtPlace(event.nativeScanCode())) {
        const auto code = static_cast<int>(*placed);
        if ((code >= '0' && code <= '9') || IsOtherLetter(key)) {
            return placed;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return static_cast<TVirtualKey>(static_cast<int>(vkF1) + (key - Qt::Key_F1));
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vkReturn;
    case Qt::Key_Escape:
        return vkEscape;
    case Qt::Key_Space:
        return vkSpace;
    case Qt::Key_Tab:
        return vkTab;
    default:
        return std::nullopt;
    }
}

// The key of a key event as the commands name it, or nothing for a key no command can have.
std::optional<TShortCut> ShortCutOf(const QKeyEvent& event) {
    const std::optional<TVirtualKey> key = VirtualKeyOf(event);
    if (!key) {
        return std::nullopt;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // No command has the logo key; with it a key is the desktop's, not the program's.
    if (modifiers.testFlag(Qt::MetaModifier)) {
        return std::nullopt;
    }
    return TShortCut{.Key = *key,
                     .Shift = modifiers.testFlag(Qt::ShiftModifier),
                     .Ctrl = modifiers.testFlag(Qt::ControlModifier),
                     .Alt = modifiers.testFlag(Qt::AltModifier)};
}

// Watches the key presses of the whole application and takes those of a form's window that run a
// command. Qt hands a key press to each widget from the focused one up to its window in turn, so
// the first one that belongs to a form decides.
class TFormKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) {
            NoteKeyRelease(*static_cast<QKeyEvent*>(event));
            return false;
        }
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) {
            return false;
        }
        auto* window = dynamic_cast<TForm::TWindow*>(static_cast<QWidget*>(receiver)->window());
        const auto& key = *static_cast<QKeyEvent*>(event);
        // A text view with the focus copies its own selection, whatever command has the key.
        if (key.matches(QKeySequence::Copy) && qobject_cast<QPlainTextEdit*>(receiver) != nullptr) {
            return false;
        }
        const std::optional<TShortCut> shortCut =
            window != nullptr ? ShortCutOf(key) : std::nullopt;
        TAction* action = shortCut ? window->Form().FindShortCut(*shortCut) : nullptr;
        if (action == nullptr) {
            return false;
        }
        if (!IsKeyRepeat(key)) {
            action->Execute();
        }
        return true;
    }
};

} // namespace

void InstallFormKeys() {
    InstallApplicationFilter<TFormKeys>();
    // Installed after the dispatch, so that it sees a key first: it takes a key that comes to a
    // window just hidden before the dispatch could run that window's command.
    InstallTypeAhead();
}

} // namespace vcl::qt
