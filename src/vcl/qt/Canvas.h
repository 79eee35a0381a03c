#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <optional>
#include <span>

namespace vcl {

// What a graphic control paints with: its form's painter and the window colour that opaque labels
// and uncovered picture areas show.
class TCanvas {
public:
    TCanvas(QPainter& painter, QColor windowColor) : Painter(painter), WindowColor(windowColor) {}
    QPainter& Painter;
    QColor WindowColor;
};

// A built-in picture: its PNG bytes, decoded when it is first painted or asked for, so that the
// pictures of windows nobody has opened yet cost nothing at start-up.
class TPicture {
public:
    explicit TPicture(std::span<const unsigned char> png) : png_(png) {}
    const QImage& Image() const;

private:
    std::span<const unsigned char> png_;
    mutable std::optional<QImage> image_;
};

} // namespace vcl
