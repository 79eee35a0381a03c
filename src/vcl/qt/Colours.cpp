#include "Colours.h"

#include <stdexcept>
#include <string>

namespace vcl::qt {

namespace {

struct TSchemeColour {
    TColor System;
    QRgb Value;
};

// The platform's standard scheme as its current versions ship it. Its dark shadow, behind the
// information card's blue disclaimer, is the lighter of the platform's two dark greys: the older
// schemes' 0x404040 leaves the blue text at a contrast of 1.2:1, this one at 1.6:1.
constexpr TSchemeColour kStandardScheme[] = {
    {clWindow, 0xFFFFFF},        {clWindowText, 0x000000}, {clHighlight, 0x0078D7},
    {clHighlightText, 0xFFFFFF}, {clBtnFace, 0xF0F0F0},    {clBtnShadow, 0xA0A0A0},
    {clGrayText, 0x6D6D6D},      {clBtnText, 0x000000},    {clBtnHighlight, 0xFFFFFF},
    {cl3DDkShadow, 0x696969},    {cl3DLight, 0xE3E3E3},    {clInfoText, 0x000000},
    {clInfoBk, 0xFFFFE1},
};

} // namespace

QColor ToQColor(TColor color) {
    if (color == clDefault) {
        // The marker reaches the system as the colour value itself, whose colour bits are black.
        return QColor(0, 0, 0);
    }
    if ((color & clSystemColor) != 0) {
        for (const TSchemeColour& entry : kStandardScheme) {
            if (entry.System == color) {
                return QColor(entry.Value);
            }
        }
        throw std::logic_error("system colour " + std::to_string(color & ~clSystemColor) +
                               " has no value in the standard scheme");
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QPalette StandardSchemePalette() {
    const QColor face = ToQColor(clBtnFace);
    const QColor shadow = ToQColor(clBtnShadow);
    const QColor betweenFaceAndShadow((face.red() + shadow.red()) / 2,
                                      (face.green() + shadow.green()) / 2,
                                      (face.blue() + shadow.blue()) / 2);
    QPalette palette(ToQColor(clWindowText), face, ToQColor(clBtnHighlight), shadow,
                     betweenFaceAndShadow, ToQColor(clWindowText), ToQColor(clBtnHighlight),
                     ToQColor(clWindow), face);
    palette.setColor(QPalette::ButtonText, ToQColor(clBtnText));
    palette.setColor(QPalette::Midlight, ToQColor(cl3DLight));
    palette.setColor(QPalette::Shadow, ToQColor(cl3DDkShadow));
    palette.setColor(QPalette::AlternateBase, face);
    palette.setColor(QPalette::Highlight, ToQColor(clHighlight));
    palette.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    palette.setColor(QPalette::ToolTipBase, ToQColor(clInfoBk));
    palette.setColor(QPalette::ToolTipText, ToQColor(clInfoText));
    palette.setColor(QPalette::PlaceholderText, ToQColor(clGrayText));
    palette.setColor(QPalette::Link, ToQColor(clHighlight));
    palette.setColor(QPalette::LinkVisited, ToQColor(clHighlight));
    for (const QPalette::ColorRole text :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, text, ToQColor(clGrayText));
    }
    return palette;
}

} // namespace vcl::qt
