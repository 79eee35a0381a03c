#pragma once

// What a form gives screen readers beyond its components: what its commands say once they have run,
// and the name and description of its window.

#include "Classes.h"
#include "Forms.h"
#include "vcl/core/AnsiString.h"

#include <span>

namespace vcl {

// Has a screen reader say `text` wherever the focus is, once, in the order of the calls.
void Announce(TForm& form, const AnsiString& text);

// Empty: the caption.
void SetAccessibleName(TForm& form, const AnsiString& name);
// The lines, one after another, as the window's description, which introduces it: screen readers
// read it when the window opens, until the window first loses the keyboard, and not again when the
// keyboard comes back to it.
void SetAccessibleDescription(TForm& form, std::span<const AnsiLiteral> lines);
// For a window asked for while it has the keyboard already, which changes nothing a screen reader
// would tell: has it say the window's name and description again, as when the window opened.
void IntroduceAgain(TForm& form);

} // namespace vcl
