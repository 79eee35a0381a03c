#include "FormWindow.h"
#include "vcl/FormBindings.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <memory>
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

bool ModalWindowUp() {
    return QApplication::activeModalWidget() != nullptr;
}

// A command with its handlers bound, shared by its controls' clicks and its keys.
struct TBoundCommand {
    TForm& Form;
    TCommand Command;

    void Run(std::size_t index) {
        Command.Handlers[index](Command.Controls[index]);
        // Nobody hears a report while no screen reader listens, so none is put together (an
        // open's counts its lines).
        if (!Command.Report || !QAccessible::isActive()) {
            return;
        }
        if (const AnsiString report = Command.Report(); !report.IsEmpty()) {
            Announce(Form, report);
        }
    }

    // What the key does: the handler of the first visible control, or the close request.
    void RunByKey() {
        if (Command.Close) {
            Form.Window().close();
            return;
        }
        for (std::size_t i = 0; i < Command.Controls.size(); ++i) {
            if (Command.Controls[i]->Visible()) {
                Run(i);
                return;
            }
        }
    }
};

} // namespace

void BindCommand(TForm& form, TCommand command) {
    auto bound = std::make_shared<TBoundCommand>(TBoundCommand{form, std::move(command)});
    for (std::size_t i = 0; i < bound->Command.Controls.size(); ++i) {
        TGraphicControl& control = *bound->Command.Controls[i];
        control.SetShortCuts(bound->Command.Keys);
        control.OnClick = [bound, i](TObject*) { bound->Run(i); };
    }
    // A shortcut of the window fires only while the window is active, which it is not while a
    // modal window of the program has the keyboard; the key checks for a modal window all the
    // same, for the moment between its showing and its activation.
    for (const std::string& key : bound->Command.Keys) {
        auto* shortcut = new QShortcut(ReadKey(key), &form.Window());
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        QObject::connect(shortcut, &QShortcut::activated, [bound] {
            if (!ModalWindowUp()) {
                Application->Guard([&] { bound->RunByKey(); });
            }
        });
    }
}

} // namespace vcl
