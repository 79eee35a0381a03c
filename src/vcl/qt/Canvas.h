#pragma once

#include <QColor>
#include <QPainter>

namespace vcl {

// What a graphic control paints with: its form's painter and the window colour that opaque labels
// and uncovered picture areas show.
class TCanvas {
public:
    TCanvas(QPainter& painter, QColor windowColor) : Painter(painter), WindowColor(windowColor) {}
    QPainter& Painter;
    QColor WindowColor;
};

} // namespace vcl
