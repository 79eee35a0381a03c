#include "QtText.h"

#include "vcl/core/Cp1251Table.h"

#include <QApplication>
#include <QPalette>

namespace vcl::qt {

QString ToQString(std::string_view cp1251) {
    QString out(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char byte : cp1251) {
        *to++ = QChar(Cp1251ToUnicode(static_cast<unsigned char>(byte)));
    }
    return out;
}

QColor ToQColor(TColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case clWindowText:
        return palette.color(QPalette::WindowText);
    case clBtnText:
        return palette.color(QPalette::ButtonText);
    case clBtnFace:
        return palette.color(QPalette::Button);
    case cl3DDkShadow:
        return palette.color(QPalette::Shadow);
    case clDefault:
        // The marker reaches the system as the colour value itself, whose colour bits are black.
        return QColor(0, 0, 0);
    default:
        return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    }
}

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
} // namespace

QFont ToQFont(const TFont& font) {
    QFont out(InstalledFace(font.Name.View()));
    // A negative height is the character height without internal leading: the em size.
    out.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
    out.setBold(font.Style == fsBold);
    out.setStyleHint(QFont::SansSerif);
    return out;
}

Qt::CursorShape ToQtCursor(TCursor cursor) {
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

} // namespace vcl::qt

namespace vcl::qt {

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
