#include "FormWindow.h"
#include "vcl/FormBindings.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <stdexcept>
#include <string>

namespace vcl {

namespace {

QKeySequence ReadKey(std::string_view key) {
    const QKeySequence sequence =
        QKeySequence::fromString(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                                 QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        throw std::logic_error("the program cannot read the key " + std::string(key));
    }
    return sequence;
}

// A shortcut of the window fires only while the window is active, which it is not while a modal
// window of the program has the keyboard; the bindings check for a modal window all the same, for
// the moment between its showing and its activation.
QShortcut& AddShortcut(TForm& form, std::string_view key) {
    auto* shortcut = new QShortcut(ReadKey(key), &form.Window());
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    return *shortcut;
}

bool ModalWindowUp() {
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

void BindShortcut(TForm& form, std::string_view key, TNotifyEvent action) {
    QShortcut& shortcut = AddShortcut(form, key);
    QObject::connect(&shortcut, &QShortcut::activated, [&form, action = std::move(action)] {
        if (!ModalWindowUp()) {
            Application->Guard([&] { action(&form); });
        }
    });
}

void BindCloseShortcut(TForm& form, std::string_view key) {
    QShortcut& shortcut = AddShortcut(form, key);
    QObject::connect(&shortcut, &QShortcut::activated, [&form] {
        if (!ModalWindowUp()) {
            form.Window().close();
        }
    });
}

} // namespace vcl
