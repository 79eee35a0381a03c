// The generate picture: «сгенерить» in bold hand lettering, followed by an arrow pointing right.
// Each letter is a centre line stroked with a round pen and drawn without antialiasing, so the
// picture has exactly two colours. Small, fixed tilts and baseline shifts per letter give the
// uneven look of lettering done by hand while keeping every redraw identical.

#include "Drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <span>

namespace draw {

namespace {

constexpr int kWidth = 249;
constexpr int kHeight = 25;
constexpr double kPen = 4.5;
constexpr double kXHeight = 15.0; // between the centre lines of the top and the baseline stroke
constexpr double kBaseline = 18.5;
constexpr double kDescender = 3.5;
constexpr double kSpacing = 3.0; // between the ink of neighbouring letters

// A letter's centre line in a box of its width and the x-height, y growing downwards.
using LetterPath = QPainterPath (*)(double w, double h);

struct Letter {
    double width;
    LetterPath path;
    double shift; // of the baseline, in pixels, downwards
    double tilt;  // in degrees, clockwise
};

QPainterPath Es(double w, double h) {
    QPainterPath p;
    const QRectF box(0, 0, w, h);
    p.arcMoveTo(box, 42);
    p.arcTo(box, 42, 276);
    return p;
}

QPainterPath Ge(double w, double h) {
    QPainterPath p;
    p.moveTo(0, h);
    p.lineTo(0, 0);
    p.lineTo(w, 0);
    p.lineTo(w, 1.5);
    return p;
}

QPainterPath Ie(double w, double h) {
    QPainterPath p;
    const QRectF box(0, 0, w, h);
    p.moveTo(0.5, h * 0.5);
    p.lineTo(w, h * 0.5);
    p.arcTo(box, 0, 296);
    return p;
}

QPainterPath En(double w, double h) {
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(0, h);
    p.moveTo(w, 0);
    p.lineTo(w, h);
    p.moveTo(0, h * 0.5);
    p.lineTo(w, h * 0.48);
    return p;
}

QPainterPath Er(double w, double h) {
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(0, h + kDescender);
    p.addEllipse(QRectF(0, 0, w, h));
    return p;
}

QPainterPath I(double w, double h) {
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(0, h);
    p.lineTo(w, 0);
    p.lineTo(w, h);
    return p;
}

QPainterPath Te(double w, double h) {
    QPainterPath p;
    p.moveTo(0, 0.5);
    p.lineTo(w, 0);
    p.moveTo(w * 0.5, 0);
    p.lineTo(w * 0.5, h);
    return p;
}

QPainterPath SoftSign(double w, double h) {
    QPainterPath p;
    const double bowlTop = h * 0.42;
    p.moveTo(0, 0);
    p.lineTo(0, h);
    p.lineTo(w * 0.5, h);
    p.cubicTo(w * 1.1, h, w * 1.1, bowlTop, w * 0.5, bowlTop);
    p.lineTo(0, bowlTop);
    return p;
}

// с г е н е р и т ь
constexpr Letter kWord[] = {
    {12, Es, 0.0, -4}, {10, Ge, -1.0, 3}, {12, Ie, 0.5, -2},
    {12, En, -0.5, 4}, {12, Ie, 1.0, -3}, {11, Er, -0.5, 2},
    {12, I, 0.5, -3},  {13, Te, -1.0, 3}, {10, SoftSign, 0.5, -2},
};

constexpr double kFirstLetterLeft = 4.0;

void DrawWord(QPainter& painter) {
    double left = kFirstLetterLeft;
    for (const Letter& letter : kWord) {
        const double top = kBaseline - kXHeight + letter.shift;
        QTransform place;
        place.translate(left + letter.width / 2, top + kXHeight / 2);
        place.rotate(letter.tilt);
        place.translate(-letter.width / 2, -kXHeight / 2);
        painter.drawPath(place.map(letter.path(letter.width, kXHeight)));
        left += letter.width + kPen + kSpacing;
    }
}

void DrawArrow(QPainter& painter, double left) {
    QPainterPath shaft;
    shaft.moveTo(left, 12);
    shaft.cubicTo(left + 12, 9.5, left + 24, 13.5, left + 38, 11.5);
    painter.drawPath(shaft);

    QPainterPath head;
    const double tip = kWidth - 5;
    head.moveTo(left + 30, 4.5);
    head.lineTo(tip, 11.5);
    head.lineTo(left + 30, 18.5);
    head.lineTo(left + 36, 11.5);
    head.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(head);
}

} // namespace

QImage DrawGenerateShape() {
    QImage shape(kWidth, kHeight, QImage::Format_RGB32);
    shape.fill(Qt::black);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::white, kPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    DrawWord(painter);

    double wordRight = kFirstLetterLeft;
    for (const Letter& letter : kWord) {
        wordRight += letter.width + kPen + kSpacing;
    }
    DrawArrow(painter, wordRight + 4);
    return shape;
}

QImage InkGenerateShape(const QImage& shape, QRgb ink) {
    QImage picture(shape.size(), QImage::Format_RGB32);
    for (int y = 0; y < shape.height(); ++y) {
        for (int x = 0; x < shape.width(); ++x) {
            picture.setPixel(x, y, qGray(shape.pixel(x, y)) >= 128 ? ink : qRgb(0, 0, 0));
        }
    }
    return picture;
}

} // namespace draw
