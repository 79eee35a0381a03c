#pragma once

// What a screen reader sees of a form. The form paints its labels, pictures and frame itself, so
// to Qt alone its window is one blank area. Each form's window therefore answers with an interface
// that has one child per visible painted control a person needs: clickable labels and pictures as
// buttons whose press runs the click handler, other labels as static text named by their caption,
// pictures with a name of their own as graphics. Frames and unnamed pictures without a click
// handler are decoration and left out. The check box and the memo keep Qt's own interfaces.

#include "vcl/Controls.h"

namespace vcl::qt {

// Makes every form's window answer with that interface; each window calls it when it is made.
void InstallFormAccessibility();

// Tell screen readers that a painted control's name changed, or that it came into view or left it.
// Windowed controls are Qt's to announce; these do nothing for them.
void AccessibleNameChanged(TControl& control);
void AccessibleVisibilityChanged(TControl& control);

} // namespace vcl::qt
