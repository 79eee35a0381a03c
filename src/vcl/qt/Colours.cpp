#include "Colours.h"

#include <QApplication>
#include <QPalette>

namespace vcl::qt {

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

} // namespace vcl::qt
