#pragma once

// The layer's colours as Qt's. System colours have the values of the design platform's standard
// scheme, not the desktop's: the program's windows were drawn against them (a black background
// under lime, yellow, red and blue), and a dark or high-contrast theme would turn that background
// light and the text unreadable.

#include "vcl/Graphics.h"

#include <QColor>
#include <QPalette>

namespace vcl::qt {

QColor ToQColor(TColor color);

// The standard scheme as Qt's palette, for the program's own windows, whose native controls (the
// check box, the lists and their scroll bars) take it from there. Qt's dialogs and message boxes
// are windows of their own, which inherit no palette, so they keep the desktop's theme.
QPalette StandardSchemePalette();

} // namespace vcl::qt
