#pragma once

// The layer's values as Qt's, for the layer's own units: text, fonts, cursors, colours and the
// state of the keys and buttons during a pointer event.

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/core/AnsiString.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <Qt>
#include <string_view>

class QMouseEvent;

namespace vcl::qt {

// Windows-1251 text as Qt shows it: undefined bytes become the replacement character.
QString ToQString(std::string_view cp1251);
inline QString ToQString(const AnsiString& text) {
    return ToQString(text.View());
}

// Faces missing on Linux are mapped to installed ones of the same widths.
QFont ToQFont(const TFont& font);

inline Qt::CursorShape ToQtCursor(TCursor cursor) {
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

// System colours have the values of the design platform's standard scheme, not the desktop's: the
// program's windows were drawn against them (a black background under lime, yellow, red and blue),
// and a dark or high-contrast theme would turn that background light and the text unreadable.
// Every colour has a value, so paint code never fails on one: a system colour the scheme lacks is
// black, as the platform answers for an index it does not know.
QColor ToQColor(TColor color);

// The standard scheme as Qt's palette, for the program's own windows, whose native controls (the
// check box, the lists and their scroll bars) take it from there. Qt's dialogs and message boxes
// are windows of their own, which inherit no palette, so they keep the desktop's theme.
QPalette StandardSchemePalette();

// The keys and buttons held during a pointer event, as the layer's handlers receive them.
TShiftState ShiftOf(const QMouseEvent& event);

} // namespace vcl::qt
