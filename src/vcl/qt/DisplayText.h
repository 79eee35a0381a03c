#pragma once

// Conversions between the layer's values to Qt's, in one place: text for display, colours (system
// colours from the palette), fonts (faces missing on Linux mapped to installed ones), cursors, and
// the state of keys and buttons in a pointer event.

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/core/AnsiString.h"

#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QString>

namespace vcl::qt {

QString ToQString(std::string_view cp1251);
inline QString ToQString(const AnsiString& text) {
    return ToQString(text.View());
}

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
Qt::CursorShape ToQtCursor(TCursor cursor);
TShiftState ShiftOf(const QMouseEvent& event);

} // namespace vcl::qt
