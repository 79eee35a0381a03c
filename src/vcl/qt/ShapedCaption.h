#pragma once

// A label's caption shaped into glyphs in its font once, for both its size and its paints: shaping
// is most of what measuring or drawing a short text costs, and a caption that changes would
// otherwise be shaped when the label fits itself and again at every paint.

#include "vcl/Graphics.h"
#include "vcl/core/AnsiString.h"

#include <QSize>
#include <QTextLayout>

namespace vcl::qt {

class TShapedCaption {
public:
    TShapedCaption();
    // The caption laid out on one line whose baseline lies the font's whole-pixel ascent below the
    // top, as text drawn at that baseline has it; shaped again only when the caption or the font
    // changed.
    const QTextLayout& For(const AnsiString& caption, const TFont& font);
    // Its advance, rounded as the font's metrics round a text's, and the font's height.
    QSize Size(const AnsiString& caption, const TFont& font);

private:
    AnsiString caption_;
    TFont font_;
    bool shaped_ = false;
    int ascent_ = 0;
    int height_ = 0;
    QTextLayout layout_;
};

} // namespace vcl::qt
