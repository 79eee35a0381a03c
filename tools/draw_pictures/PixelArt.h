#pragma once

#include <QImage>
#include <QRgb>
#include <span>
#include <string_view>

namespace draw {

// One letter of a character grid and the colour it stands for.
struct PaletteEntry {
    char key;
    QRgb colour;
};

// The colour of the transparent parts of an icon.
inline constexpr QRgb kTransparent = 0x00000000;

// Builds an indexed picture from rows of letters, one letter a pixel. The colour table is the
// palette in its given order, so a picture keeps exactly the colours its art names. Throws
// std::invalid_argument for ragged rows, a letter the palette lacks or a palette entry the art
// never uses, so a slip in the art is found when drawing rather than seen as a stray pixel later.
QImage ImageFromGrid(std::span<const std::string_view> rows, std::span<const PaletteEntry> palette);

// Whole-multiple enlargement that keeps every pixel a crisp square.
QImage EnlargeNearest(const QImage& image, int factor);

} // namespace draw
