#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <vector>

// Every picture of the program, drawn from nothing. The toolbar and program icons are pixel art
// of 32 x 32; the generate pictures and the author's portrait are drawn with shapes.
namespace draw {

QImage DrawMainIcon();
// The program icon drawn for the small sizes desktops ask for: 16, 22 or 24 pixels square, in the
// colours of the 32-pixel one. Throws std::invalid_argument for any other size.
QImage DrawSmallMainIcon(int size);
QImage DrawExpandIcon();
QImage DrawCollapseIcon();
QImage DrawOpenIcon();
QImage DrawSaveIcon();
QImage DrawInformationIcon();
QImage DrawAuthorIcon();

// The shape of the generate picture, the hand-lettered word «сгенерить» and an arrow pointing
// right, as a two-colour picture: white where the ink is, black elsewhere.
QImage DrawGenerateShape();

// The generate picture in one ink on black: a true-colour bitmap of exactly those two colours.
// Both generate pictures come from the same shape, so they match pixel for pixel.
QImage InkGenerateShape(const QImage& shape, QRgb ink);

QImage DrawAuthorPortrait();

struct TDrawing {
    // The file's name without ".png".
    QString Name;
    QImage Image;
};

// Every picture the program builds in, named as the program finds it.
std::vector<TDrawing> DrawPictures();

// The program's icon in every size a desktop installs ("smekhotvor-<pixels>"): the sizes below 32
// drawn for their size, the larger ones a drawing enlarged by a whole factor, so that every pixel
// stays a crisp square of one of the icon's own colours.
std::vector<TDrawing> DrawDesktopIcons();

} // namespace draw
