#include "Fonts.h"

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
} // namespace

QFont ToQFont(const TFont& font) {
    QFont out(InstalledFace(font.Name.View()));
    // A negative height is the character height without internal leading: the em size.
    out.setPixelSize(font.Height < 0 ? -font.Height : font.Height);
    out.setBold(font.Style == fsBold);
    out.setStyleHint(QFont::SansSerif);
    return out;
}

} // namespace vcl::qt
