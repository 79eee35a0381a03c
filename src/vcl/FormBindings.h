#pragma once

// What a form's design gives it for screen readers beyond its components: what its commands say
// once they have run, and the name and description of its window.

#include "Classes.h"
#include "Forms.h"
#include "vcl/core/AnsiString.h"

#include <span>

namespace vcl {

// Has a screen reader say `text` wherever the focus is, once, in the order of the calls.
void Announce(TForm& form, const AnsiString& text);

// Empty: the caption.
void SetAccessibleName(TForm& form, const AnsiString& name);
// The lines, one after another, as the window's description.
void SetAccessibleDescription(TForm& form, std::span<const AnsiLiteral> lines);

} // namespace vcl
