#include "ShapedCaption.h"

#include "QtConversions.h"

#include <QFontMetrics>
#include <QTextLine>
#include <QTextOption>

namespace vcl::qt {

TShapedCaption::TShapedCaption() {
    // A layout drops its glyphs when it is laid out, and shapes its text again at every draw,
    // unless it is told to keep them.
    layout_.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(option);
}

const QTextLayout& TShapedCaption::For(const AnsiString& caption, const TFont& font) {
    if (shaped_ && caption == caption_ && font == font_) {
        return layout_;
    }
    // The font and its metrics are made again only when the font changed, not for a new caption.
    if (!shaped_ || !(font == font_)) {
        font_ = font;
        const QFont qfont = ToQFont(font);
        const QFontMetrics metrics(qfont);
        ascent_ = metrics.ascent();
        height_ = metrics.height();
        layout_.setFont(qfont);
    }
    caption_ = caption;
    shaped_ = true;
    layout_.clearLayout();
    layout_.setText(ToQString(caption));
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    if (line.isValid()) {
        // Long enough for any caption: the line is not wrapped, and laid out now, so that its
        // ascent is known.
        line.setLineWidth(1 << 20);
        line.setPosition(QPointF(0, ascent_ - line.ascent()));
    }
    layout_.endLayout();
    return layout_;
}

QSize TShapedCaption::Size(const AnsiString& caption, const TFont& font) {
    const QTextLayout& layout = For(caption, font);
    return {layout.lineCount() > 0 ? qRound(layout.lineAt(0).horizontalAdvance()) : 0, height_};
}

} // namespace vcl::qt
