#pragma once

// What a form's design gives it beyond its components: the keys it answers and the name a screen
// reader calls its window by.

#include "Classes.h"
#include "Forms.h"
#include "vcl/core/AnsiString.h"

#include <string_view>

namespace vcl {

// While the form is the active window and no modal window of the program is up, `key` ("Return",
// "Ctrl+G", "F1", "Escape": a key with its modifiers, in English) runs `action` with the form as
// sender, inside the error guard. A key held down acts once. A key the layer cannot read is an
// error at start-up.
void BindShortcut(TForm& form, std::string_view key, TNotifyEvent action);
// `key` asks the form to close, as the window's close button or the system's close request does.
void BindCloseShortcut(TForm& form, std::string_view key);

// Empty: the caption.
void SetAccessibleName(TForm& form, const AnsiString& name);

} // namespace vcl
