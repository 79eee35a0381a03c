#include "QtConversions.h"

#include "vcl/core/Cp1251Table.h"

#include <QMouseEvent>

namespace vcl::qt {

namespace {

// Faces the layouts name, mapped to installed faces of the same widths: Liberation Sans has the
// metrics of the face the layouts were measured with, and Comic Neue has the digits and minus sign
// the counter needs.
QString InstalledFace(std::string_view face) {
    if (face == "Arial" || face == "MS Sans Serif") {
        return QStringLiteral("Liberation Sans");
    }
    if (face == "Akbar") {
        return QStringLiteral("Comic Neue");
    }
    return QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
}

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

QString ToQString(std::string_view cp1251) {
    QString out(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char byte : cp1251) {
        *to++ = QChar(Cp1251ToUnicode(static_cast<unsigned char>(byte)));
    }
    return out;
}

QFont ToQFont(const TFont& font) {
    QFont out(InstalledFace(font.Name.View()));
    // A negative height is the character height without internal leading: the em size.
    out.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
    out.setBold(font.Style == fsBold);
    out.setStyleHint(QFont::SansSerif);
    return out;
}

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
        return QColor(0, 0, 0);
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

TShiftState ShiftOf(const QMouseEvent& event) {
    const Qt::KeyboardModifiers keys = event.modifiers();
    const Qt::MouseButtons buttons = event.buttons();
    return {.Shift = keys.testFlag(Qt::ShiftModifier),
            .Ctrl = keys.testFlag(Qt::ControlModifier),
            .Alt = keys.testFlag(Qt::AltModifier),
            .Left = buttons.testFlag(Qt::LeftButton),
            .Right = buttons.testFlag(Qt::RightButton),
            .Middle = buttons.testFlag(Qt::MiddleButton)};
}

} // namespace vcl::qt
