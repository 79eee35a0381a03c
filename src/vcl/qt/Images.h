#pragma once

// The program's built-in pictures as Qt's images and icons, and the canvas graphic controls paint
// on.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <span>
#include <string_view>

namespace vcl {

// What a graphic control paints with: its form's painter and the window colour that opaque labels
// and uncovered picture areas show.
class TCanvas {
public:
    TCanvas(QPainter& painter, QColor windowColor) : Painter(painter), WindowColor(windowColor) {}
    QPainter& Painter;
    QColor WindowColor;
};

namespace qt {

// Decodes one of the program's built-in pictures, which are all PNG. Reading them as PNG alone,
// without guessing the format, keeps Qt from loading every image plug-in (and the libraries behind
// them). A null image when the bytes do not decode.
QImage DecodeBuiltInPng(std::span<const unsigned char> png);

// The program's icon of that resource name with every size the program carries of it, so that
// title bars, task bars and switchers each show one drawn or enlarged for their size instead of
// blowing up the smallest. A name that no resource has raises std::logic_error, like a missing
// picture.
QIcon LoadWindowIcon(std::string_view name);

} // namespace qt

} // namespace vcl
