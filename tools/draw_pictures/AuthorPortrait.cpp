// The picture of the about-author card: a friendly cartoon programmer in glasses and a hoodie, with
// a code sign on his shirt, in front of a soft blue backdrop. Drawn with shapes and gradients at
// 147 x 207; the card cuts two columns off the right edge, so nothing important lies there.

#include "Drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace draw {

namespace {

// Shapes may run past these limits, since painting outside the image is simply cut off.
constexpr int kWidth = 147;
constexpr int kHeight = 207;
// Plain numbers keep this axis too: the shirt's top runs from 50 to 93, whose mean is 71.5.
constexpr double kMiddle = 71.5; // the face's axis, left of the picture's centre because of the cut

const QColor kOutline(0x3a, 0x24, 0x16);
const QColor kSkin(0xf6, 0xc8, 0x9c);
const QColor kSkinShade(0xe0, 0xa2, 0x74);
const QColor kHair(0x5a, 0x38, 0x20);
const QColor kHairLight(0x86, 0x5a, 0x34);
const QColor kHoodie(0x2e, 0x8a, 0x6c);
const QColor kHoodieShade(0x1e, 0x60, 0x4a);

QPen OutlinePen(double width) {
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawBackdrop(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0xa8, 0xd8, 0xf0));
    sky.setColorAt(1, QColor(0x3c, 0x74, 0xb0));
    p.fillRect(0, 0, kWidth, kHeight, sky);

    // Beyond its radius of 80 the gradient keeps its last colour, which has alpha 0, so filling
    // the whole picture leaves the sky far from the face unchanged.
    QRadialGradient glow(kMiddle, 92, 80);
    glow.setColorAt(0, QColor(255, 255, 240, 150));
    glow.setColorAt(1, QColor(255, 255, 240, 0));
    p.fillRect(0, 0, kWidth, kHeight, glow);

    // A few soft dots, like out-of-focus lights behind him.
    p.setPen(Qt::NoPen);
    const struct {
        double x, y, r;
    } dots[] = {{14, 30, 7}, {128, 22, 9}, {120, 140, 6}, {18, 128, 5}, {132, 80, 4}};
    for (const auto& dot : dots) {
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QPointF(dot.x, dot.y), dot.r, dot.r);
    }
}

void DrawBody(QPainter& p) {
    // Hoodie over the shoulders, down to the bottom edge.
    QPainterPath hoodie;
    // The path starts and ends 2 pixels below the picture, so the bottom line, 2.5 wide, covers
    // 207.75 to 210.25 and stays out of sight.
    hoodie.moveTo(2, kHeight + 2);
    hoodie.cubicTo(2, 176, 18, 162, 46, 156);
    hoodie.lineTo(97, 156);
    hoodie.cubicTo(125, 162, 141, 176, 141, kHeight + 2);
    hoodie.closeSubpath();
    // Gradient points are picture coordinates, not relative to the shape, so they have to move
    // along with the hoodie.
    QLinearGradient cloth(0, 156, 0, kHeight);
    cloth.setColorAt(0, kHoodie.lighter(115));
    cloth.setColorAt(1, kHoodieShade);
    p.setBrush(cloth);
    p.setPen(OutlinePen(2.5));
    p.drawPath(hoodie);

    // Shirt in the opening of the hoodie, with a code sign.
    QPainterPath shirt;
    shirt.moveTo(50, 157);
    shirt.lineTo(93, 157);
    shirt.lineTo(84, kHeight + 2);
    shirt.lineTo(59, kHeight + 2);
    shirt.closeSubpath();
    p.setBrush(QColor(0x30, 0x34, 0x3c));
    p.drawPath(shirt);
    p.setPen(QPen(QColor(0x7c, 0xf0, 0x9a), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The sign mirrors about kMiddle, with its outer tips at 59 and 84. drawPolyline does not
    // fill, so the shirt's brush, still set, has no effect here.
    p.drawPolyline(QPolygonF({QPointF(64, 178), QPointF(59, 183), QPointF(64, 188)}));
    p.drawLine(QPointF(74, 176), QPointF(69, 190));
    p.drawPolyline(QPolygonF({QPointF(79, 178), QPointF(84, 183), QPointF(79, 188)}));

    // Hood lying round the neck, and its strings.
    QPainterPath hood;
    // The hood hides the ends of the shirt's top edge at 157. On the axis it begins only at 160,
    // and there the neck, drawn later, covers the edge.
    hood.moveTo(40, 158);
    hood.cubicTo(44, 146, 58, 150, kMiddle, 160);
    hood.cubicTo(85, 150, 99, 146, 103, 158);
    hood.cubicTo(98, 170, 86, 172, kMiddle, 168);
    hood.cubicTo(57, 172, 45, 170, 40, 158);
    p.setBrush(kHoodieShade.lighter(120));
    p.setPen(OutlinePen(2.2));
    p.drawPath(hood);
    p.setPen(QPen(QColor(0xf4, 0xf4, 0xf0), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(60, 168), QPointF(57, 196));
    p.drawLine(QPointF(83, 168), QPointF(86, 196));
}

// Must run before DrawFace, which covers the neck's top and the inner edge of each ear.
void DrawNeckAndEars(QPainter& p) {
    p.setPen(OutlinePen(2.2));
    p.setBrush(kSkinShade);
    p.drawRoundedRect(QRectF(57, 128, 29, 34), 8, 8);
    p.setBrush(kSkin);
    p.drawEllipse(QPointF(kMiddle - 41, 98), 8, 12);
    p.drawEllipse(QPointF(kMiddle + 41, 98), 8, 12);
    p.setPen(QPen(kSkinShade.darker(115), 2, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, counterclockwise from three o'clock. This arc goes
    // from 60 to 260 degrees through the left side, the next from -80 to 120 through the right, so
    // the two mirror each other.
    p.drawArc(QRectF(kMiddle - 45, 91, 7, 14), 60 * 16, 200 * 16);
    p.drawArc(QRectF(kMiddle + 38, 91, 7, 14), -80 * 16, 200 * 16);
}

void DrawFace(QPainter& p) {
    QPainterPath face;
    face.moveTo(kMiddle - 38, 80);
    face.cubicTo(kMiddle - 40, 40, kMiddle + 40, 40, kMiddle + 38, 80);
    face.cubicTo(kMiddle + 38, 118, kMiddle + 22, 142, kMiddle, 143);
    face.cubicTo(kMiddle - 22, 142, kMiddle - 38, 118, kMiddle - 38, 80);
    // Plain skin colour is reached 45 pixels from this centre, 0.75 of 60. At height 80 the left
    // edge of the face is about 28 away and stays light, while the right edge is about 48 away and
    // begins to turn to the shade.
    QRadialGradient skin(kMiddle - 10, 85, 60);
    skin.setColorAt(0, kSkin.lighter(106));
    skin.setColorAt(0.75, kSkin);
    skin.setColorAt(1, kSkinShade);
    p.setBrush(skin);
    p.setPen(OutlinePen(2.5));
    p.drawPath(face);

    // Rosy cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0x80, 0x80, 90));
    p.drawEllipse(QPointF(kMiddle - 24, 118), 8, 5);
    p.drawEllipse(QPointF(kMiddle + 24, 118), 8, 5);
}

void DrawHair(QPainter& p) {
    QPainterPath hair;
    // The outline goes from the left temple over the top to the right one, and the fringe leads
    // back to this same point, which closes the shape.
    hair.moveTo(kMiddle - 39, 92);
    hair.cubicTo(kMiddle - 48, 60, kMiddle - 40, 30, kMiddle - 14, 27);
    hair.cubicTo(kMiddle - 6, 18, kMiddle + 10, 20, kMiddle + 14, 27);
    hair.cubicTo(kMiddle + 36, 26, kMiddle + 50, 54, kMiddle + 39, 92);
    // The fringe, in uneven tufts from the right temple back to the left one.
    hair.cubicTo(kMiddle + 36, 76, kMiddle + 32, 66, kMiddle + 26, 62);
    // Since y grows downwards, 68, 66, 65 and 67 are tips of tufts and 58, 56 and 57 the gaps
    // between them. Even the gap at 56 stays below the top line of the face, which peaks at 50; a
    // gap above that line would show it.
    hair.lineTo(kMiddle + 20, 68);
    hair.lineTo(kMiddle + 14, 58);
    hair.lineTo(kMiddle + 6, 66);
    hair.lineTo(kMiddle - 2, 56);
    hair.lineTo(kMiddle - 10, 65);
    hair.lineTo(kMiddle - 18, 57);
    hair.lineTo(kMiddle - 24, 67);
    hair.cubicTo(kMiddle - 32, 68, kMiddle - 36, 78, kMiddle - 39, 92);
    QLinearGradient shine(kMiddle - 30, 25, kMiddle + 20, 80);
    shine.setColorAt(0, kHairLight);
    shine.setColorAt(1, kHair);
    p.setBrush(shine);
    p.setPen(OutlinePen(2.5));
    p.drawPath(hair);

    // Strands, and one tuft that will not lie down.
    p.setPen(QPen(kHair.darker(140), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kMiddle - 20, 36), QPointF(kMiddle - 26, 50));
    p.drawLine(QPointF(kMiddle + 2, 32), QPointF(kMiddle - 2, 46));
    p.drawLine(QPointF(kMiddle + 22, 38), QPointF(kMiddle + 26, 52));
    QPainterPath tuft;
    // The path is left open: the brush fills it as if it were closed, but the pen draws no line
    // across the base, so the tuft grows out of the hair.
    tuft.moveTo(kMiddle + 4, 24);
    tuft.cubicTo(kMiddle + 6, 12, kMiddle + 16, 10, kMiddle + 20, 14);
    tuft.cubicTo(kMiddle + 14, 14, kMiddle + 10, 18, kMiddle + 10, 25);
    p.setBrush(kHairLight);
    p.setPen(OutlinePen(2));
    p.drawPath(tuft);
}

// Layers one eye around its centre, from the white to the glint. The offsets are the same for both
// eyes, not mirrored, so both look the same way.
void DrawEye(QPainter& p, double x, double y) {
    p.setPen(OutlinePen(1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, y), 7.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x7a, 0x3a));
    p.drawEllipse(QPointF(x + 1, y + 0.5), 4, 4);
    p.setBrush(QColor(0x18, 0x18, 0x18));
    p.drawEllipse(QPointF(x + 1, y + 0.5), 2.2, 2.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x + 2.4, y - 1.2), 1.2, 1.2);
}

void DrawGlassesAndEyes(QPainter& p) {
    // Moves the eyes, lenses and frames together; the eyebrows keep their own fixed height of 76.
    const double eyeY = 96;
    const double eyeLeft = kMiddle - 16;
    const double eyeRight = kMiddle + 16;

    // Eyebrows, raised a little: he is pleased to meet you.
    p.setPen(QPen(kHair.darker(120), 3.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(eyeLeft - 11, 76, 22, 10), 30 * 16, 120 * 16);
    p.drawArc(QRectF(eyeRight - 11, 76, 22, 10), 30 * 16, 120 * 16);

    DrawEye(p, eyeLeft, eyeY);
    DrawEye(p, eyeRight, eyeY);

    // Lenses with a faint tint and a glint, then the frames over them.
    const QRectF left(eyeLeft - 13, eyeY - 11, 26, 22);
    const QRectF right(eyeRight - 13, eyeY - 11, 26, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xe8, 0xff, 55));
    p.drawRoundedRect(left, 8, 8);
    p.drawRoundedRect(right, 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 170), 2, Qt::SolidLine, Qt::RoundCap));
    for (const QRectF& lens : {left, right}) {
        p.drawLine(lens.topLeft() + QPointF(6, 13), lens.topLeft() + QPointF(12, 5));
    }
    p.setPen(QPen(QColor(0x22, 0x22, 0x2a), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(left, 8, 8);
    p.drawRoundedRect(right, 8, 8);
    // The lenses end 3 pixels from the axis on either side. The arc, from 20 to 160 degrees, ends
    // about 3.8 from it, inside the frame lines, so no gap shows.
    p.drawArc(QRectF(kMiddle - 4, eyeY - 6, 8, 6), 20 * 16, 140 * 16);
    p.drawLine(QPointF(left.left(), eyeY - 4), QPointF(kMiddle - 38, eyeY - 2));
    p.drawLine(QPointF(right.right(), eyeY - 4), QPointF(kMiddle + 38, eyeY - 2));
}

void DrawNoseAndSmile(QPainter& p) {
    p.setPen(QPen(kSkinShade.darker(120), 2.2, Qt::SolidLine, Qt::RoundCap));
    // A brush would fill the area between the nose's open curve and the straight line joining its
    // ends.
    p.setBrush(Qt::NoBrush);
    QPainterPath nose;
    nose.moveTo(kMiddle + 1, 104);
    nose.cubicTo(kMiddle + 6, 112, kMiddle + 5, 116, kMiddle - 2, 116);
    p.drawPath(nose);

    QPainterPath mouth;
    mouth.moveTo(kMiddle - 17, 123);
    mouth.cubicTo(kMiddle - 8, 126, kMiddle + 8, 126, kMiddle + 17, 123);
    mouth.cubicTo(kMiddle + 14, 138, kMiddle - 14, 138, kMiddle - 17, 123);
    p.setPen(OutlinePen(2));
    p.setBrush(QColor(0x8a, 0x20, 0x24));
    p.drawPath(mouth);
    // Teeth along the top, tongue at the bottom, both kept inside the mouth.
    p.save();
    // On the axis the mouth spans about 125.3 to 134.3, so the clip leaves under 3 pixels of the
    // teeth (120 to 128) and about 3 of the tongue (131 to 141).
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(kMiddle - 17, 120, 34, 8));
    p.setBrush(QColor(0xf0, 0x78, 0x80));
    p.drawEllipse(QPointF(kMiddle, 136), 9, 5);
    p.restore();
    // The teeth and tongue have painted over the inner half of the outline, so it is drawn again,
    // without a brush because a fill would hide them.
    p.setPen(OutlinePen(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
}

} // namespace

// The order of the calls is the layering, back to front. A new QImage has undefined pixels, so
// DrawBackdrop, which fills them all, has to come first.
QImage DrawAuthorPortrait() {
    QImage portrait(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&portrait);
    p.setRenderHint(QPainter::Antialiasing);
    DrawBackdrop(p);
    DrawBody(p);
    DrawNeckAndEars(p);
    DrawFace(p);
    DrawHair(p);
    DrawGlassesAndEyes(p);
    DrawNoseAndSmile(p);
    // The painter works on portrait directly, so it has to finish before the image is handed to
    // the caller.
    p.end();
    return portrait;
}

} // namespace draw
