#pragma once

// What a form's design gives it beyond its components: its commands with their keys, what a screen
// reader hears of them, and the name and description a screen reader gives its window.

#include "Classes.h"
#include "Forms.h"
#include "vcl/core/AnsiString.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vcl {

// What a command tells a screen reader once it has run; an empty text tells nothing.
using TReportEvent = std::function<AnsiString()>;

struct TCommand {
    // "Return", "Ctrl+G", "F1", "Escape": a key with its modifiers, in English.
    std::vector<std::string> Keys;
    // Each control with the handler its click runs.
    std::vector<TGraphicControl*> Controls;
    std::vector<TNotifyEvent> Handlers;
    TReportEvent Report;
    bool Close = false;
};

// Makes `command` the click of each of its controls, and each of its keys, while the form is the
// active window and no modal window of the program is up, run the handler of the first visible
// control with that control as sender (or the close request); all inside the error guard, then
// the report. A key held down acts once. A key the layer cannot read is an error at start-up.
void BindCommand(TForm& form, TCommand command);

// Has a screen reader say `text` wherever the focus is, once, in the order of the calls.
void Announce(TForm& form, const AnsiString& text);

// Empty: the caption.
void SetAccessibleName(TForm& form, const AnsiString& name);
// The lines, one after another, as the window's description.
void SetAccessibleDescription(TForm& form, std::span<const AnsiLiteral> lines);

} // namespace vcl
