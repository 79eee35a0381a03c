#pragma once

#include <QImage>
#include <QRgb>

// Every picture of the program, drawn from nothing. The toolbar and program icons are pixel art
// of 32 x 32; the generate pictures and the author's portrait are drawn with shapes.
namespace draw {

QImage DrawMainIcon();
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

} // namespace draw
