#pragma once

// The desktop's clipboard, as the model libraries' Clipbrd unit offers it: one object for the
// program, holding text.

#include "vcl/core/AnsiString.h"

namespace vcl {

class TClipboard {
public:
    // Puts `text` on the clipboard, and where the desktop has a selection (X's primary one, which
    // the middle button pastes), there too.
    void SetAsText(const AnsiString& text);
};

TClipboard* Clipboard();

} // namespace vcl
