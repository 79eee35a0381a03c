#include "InstalledFonts.h"

#include <QApplication>
#include <QFontMetrics>

namespace vcl::qt {

std::string FontProblem() {
    // Every text the layer shows is Windows-1251, Cyrillic. With no font at all, fontconfig still
    // lists its generic names ("Sans Serif"), which lead to no face: ask for a letter instead.
    if (QFontMetrics(QApplication::font()).inFont(QChar(u'Ж'))) {
        return {};
    }
    return "no installed font can draw its Cyrillic texts";
}

} // namespace vcl::qt
