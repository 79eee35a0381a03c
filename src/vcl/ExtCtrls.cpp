#include "ExtCtrls.h"

#include "Forms.h"
#include "qt/Images.h"
#include "qt/Picture.h"
#include "qt/QtConversions.h"

#include <QPainter>

namespace vcl {

TImage::TImage(TForm& parent) : TGraphicControl(parent) {}

TImage::~TImage() = default;

void TImage::SetPicture(std::shared_ptr<const TPicture> picture) {
    picture_ = std::move(picture);
    Changed();
}

void TImage::Paint(TCanvas& canvas) const {
    const TRect& r = BoundsRect();
    canvas.Painter.fillRect(r.Left, r.Top, r.Width, r.Height, canvas.WindowColor);
    if (picture_ != nullptr) {
        // At the picture's own size from the top-left corner; the form's clip cuts what is larger.
        const QImage& image = picture_->Image();
        canvas.Painter.drawImage(QRect(r.Left, r.Top, image.width(), image.height()), image);
    }
}

TBevel::TBevel(TForm& parent) : TGraphicControl(parent) {}

void TBevel::SetShape(TBevelShape shape, TBevelStyle style) {
    shape_ = shape;
    style_ = style;
    Changed();
}

namespace {
// Top and left edges in one colour, bottom and right in the other, of the rectangle whose
// right-bottom corner is exclusive.
void DrawEdges(QPainter& painter, int left, int top, int right, int bottom, QColor topLeft,
               QColor bottomRight) {
    painter.fillRect(left, top, right - left, 1, topLeft);
    painter.fillRect(left, top, 1, bottom - top, topLeft);
    painter.fillRect(left, bottom - 1, right - left, 1, bottomRight);
    painter.fillRect(right - 1, top, 1, bottom - top, bottomRight);
}
} // namespace

void TBevel::Paint(TCanvas& canvas) const {
    const QColor light = qt::ToQColor(clBtnHighlight);
    const QColor shadow = qt::ToQColor(clBtnShadow);
    const QColor raisedFirst = style_ == bsRaised ? light : shadow;
    const QColor raisedSecond = style_ == bsRaised ? shadow : light;
    const TRect& r = BoundsRect();
    const int right = r.Left + r.Width;
    const int bottom = r.Top + r.Height;
    if (shape_ == bsFrame) {
        // Two nested rectangles, one pixel apart: an etched frame.
        DrawEdges(canvas.Painter, r.Left, r.Top, right - 1, bottom - 1, raisedSecond, raisedSecond);
        DrawEdges(canvas.Painter, r.Left + 1, r.Top + 1, right, bottom, raisedFirst, raisedFirst);
    } else {
        DrawEdges(canvas.Painter, r.Left, r.Top, right, bottom, raisedFirst, raisedSecond);
    }
}

} // namespace vcl
