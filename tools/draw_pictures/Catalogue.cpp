/*
 * Gathers the separate drawings into two named lists, the pictures built into the program and its
 * desktop icons, inking one shared shape twice and naming each desktop icon after its width.
 */
#include "Drawings.h"
#include "PixelArt.h"

namespace draw {

std::vector<TDrawing> DrawPictures() {
    const QImage shape = DrawGenerateShape();
    return {
        {"MainIcon", DrawMainIcon()},
        {"Expand", DrawExpandIcon()},
        {"Collapse", DrawCollapseIcon()},
        {"Open", DrawOpenIcon()},
        {"Save", DrawSaveIcon()},
        {"Information", DrawInformationIcon()},
        {"Author", DrawAuthorIcon()},
        {"GenerateRed", InkGenerateShape(shape, qRgb(0xff, 0x00, 0x00))},
        {"GenerateMagenta", InkGenerateShape(shape, qRgb(0xff, 0x00, 0xff))},
        {"AuthorPortrait", DrawAuthorPortrait()},
    };
}

std::vector<TDrawing> DrawDesktopIcons() {
    std::vector<TDrawing> icons;
    const auto add = [&icons](const QImage& icon) {
        icons.push_back({QString("smekhotvor-%1").arg(icon.width()), icon});
    };
    for (const int size : {16, 22, 24}) {
        add(DrawSmallMainIcon(size));
    }
    const QImage icon = DrawMainIcon();
    add(icon);
    // Gives 48, which is no whole multiple of 32.
    add(EnlargeNearest(DrawSmallMainIcon(24), 2));
    // Gives 64, 128, 256 and 512 pixels.
    for (const int factor : {2, 4, 8, 16}) {
        add(EnlargeNearest(icon, factor));
    }
    return icons;
}

} // namespace draw
