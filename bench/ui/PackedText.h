#pragma once

// A list of surnames as a plain Qt program would show it in a QPlainTextEdit: in the list's font,
// its Windows-1251 text decoded and packed as the list packs it.

#include <QFont>
#include <QString>
#include <QStringDecoder>
#include <string>

namespace bench {

// The list's font: Liberation Sans, bold, 24 pixels.
inline QFont ListFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    return font;
}

// Windows-1251 text as a plain Qt program packs it for a QPlainTextEdit, as the list does: Qt's
// decoder, then one pass that ends a block after 64 lines or once it holds 4096 characters, and
// joins the lines inside a block with line separators.
inline QString PackedText(const std::string& bytes) {
    const QString text = QStringDecoder("windows-1251")(QByteArrayView(bytes));
    // A line longer than a block goes on in a block of its own, one character more.
    QString packed(text.size() + text.size() / 4096 + 1, Qt::Uninitialized);
    const QChar* const end = text.constData() + text.size();
    QChar* const begin = packed.data();
    QChar* to = begin;
    int lines = 0;
    int characters = 0;
    for (const QChar* from = text.constData(); from != end; ++from) {
        if (*from == u'\r' || *from == u'\n') {
            if (*from == u'\r' && from + 1 != end && from[1] == u'\n') {
                ++from;
            }
            const bool blockEnds = ++lines == 64 || characters >= 4096;
            *to++ = blockEnds ? QChar(u'\n') : QChar(QChar::LineSeparator);
            lines = blockEnds ? 0 : lines;
            characters = blockEnds ? 0 : characters + 1;
            continue;
        }
        if (characters >= 4096) {
            *to++ = u'\n';
            lines = 0;
            characters = 0;
        }
        *to++ = *from;
        ++characters;
    }
    packed.truncate(to - begin);
    return packed;
}

} // namespace bench
