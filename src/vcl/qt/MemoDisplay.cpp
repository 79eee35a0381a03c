/*
 * Turns Windows-1251 bytes into the text blocks the view holds, and ranges of the document back
 * into plain text. The conversion lists the blocks that carry on a long line; once the text is in
 * the document, those numbers become block states, and the way back reads the states to leave out
 * breaks that no line had. Unmarked continuations would therefore show up as extra line breaks in
 * the plain text. The selection data runs the way back on its first read and keeps the result.
 */
#include "MemoDisplay.h"

#include "vcl/core/Cp1251Table.h"

#include <QTextBlock>
#include <algorithm>
#include <array>

namespace vcl::qt {

namespace {

// Every byte's character, so that the conversion's inner loop is one look-up a byte.
constexpr std::array<char16_t, 256> kCharacters = [] {
    std::array<char16_t, 256> characters{};
    for (int byte = 0; byte < 256; ++byte) {
        characters[byte] = Cp1251ToUnicode(static_cast<unsigned char>(byte));
    }
    return characters;
}();

constexpr bool IsLineBreak(unsigned char byte) {
    return byte == '\r' || byte == '\n';
}

} // namespace

TDisplayText ToDisplayText(std::string_view cp1251, TDisplayPosition& at) {
    TDisplayText display;
    // A continuation adds a character of its own; make room for the worst case up front.
    display.Text.resize(
        static_cast<qsizetype>(cp1251.size() + cp1251.size() / kCharactersPerBlock + 1));
    QChar* const begin = display.Text.data();
    QChar* to = begin;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(cp1251.data());
    const std::size_t size = cp1251.size();
    int block = 0;
    int linesInBlock = at.LinesInBlock;
    int charactersInBlock = at.CharactersInBlock;
    // A CR LF pair split between two calls: the CR has already ended the line, so its LF is
    // skipped.
    std::size_t i = at.AfterCr && cp1251.starts_with('\n') ? 1 : 0;
    while (i < size) {
        // A full block is continued only when a further character comes. A line of exactly 4096
        // characters followed by its break just ends the block below, with no empty continuation.
        if (charactersInBlock >= kCharactersPerBlock && !IsLineBreak(bytes[i])) {
            *to++ = QChar(u'\n');
            display.ContinuationBlocks.push_back(++block);
            linesInBlock = 0;
            charactersInBlock = 0;
        }
        // The characters up to the next line break, as many as the block has room for.
        const std::size_t stop =
            std::min(size, i + static_cast<std::size_t>(kCharactersPerBlock - charactersInBlock));
        const std::size_t first = i;
        for (; i < stop && !IsLineBreak(bytes[i]); ++i) {
            *to++ = QChar(kCharacters[bytes[i]]);
        }
        charactersInBlock += static_cast<int>(i - first);
        // Either the input is used up or the block is full in mid-line; in the second case the
        // next round opens the continuation.
        if (i == size || !IsLineBreak(bytes[i])) {
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
            ++i;
        }
        ++i;
        if (++linesInBlock >= kLinesPerBlock || charactersInBlock >= kCharactersPerBlock) {
            *to++ = QChar(u'\n');
            ++block;
            linesInBlock = 0;
            charactersInBlock = 0;
        } else {
            *to++ = QChar(QChar::LineSeparator);
            ++charactersInBlock;
        }
    }
    display.Text.truncate(to - begin);
    // An empty piece changes nothing, so an earlier CR still waits for its LF.
    at = {linesInBlock, charactersInBlock, cp1251.empty() ? at.AfterCr : cp1251.back() == '\r'};
    return display;
}

void MarkContinuations(QTextDocument& document, int firstBlock, const std::vector<int>& blocks) {
    for (const int block : blocks) {
        document.findBlockByNumber(firstBlock + block).setUserState(kContinuesLine);
    }
}

QString PlainText(const QTextDocument& document, int start, int end) {
    QString out;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start && block.userState() != kContinuesLine) {
            out += u'\n';
        }
        // A block's length counts its closing break, hence the 1 taken off. For a block at 10 with
        // five characters, the range 12 to 30 gives 2 and 5: its last three characters.
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        out += block.text().mid(from, to - from);
    }
    out.replace(QChar::LineSeparator, u'\n');
    return out;
}

TSelectionText::TSelectionText(const QTextDocument& document, int start, int end)
    : document_(&document), start_(start), end_(end) {}

void TSelectionText::Keep() {
    Text();
    document_.clear();
}

QString TSelectionText::Text() const {
    // Made once; if the document is gone before the first read, the text is empty.
    if (!text_) {
        text_ = document_ ? PlainText(*document_, start_, end_) : QString();
    }
    return *text_;
}

QStringList TSelectionText::formats() const {
    return {QStringLiteral("text/plain")};
}

bool TSelectionText::hasFormat(const QString& mimeType) const {
    return mimeType == u"text/plain";
}

QVariant TSelectionText::retrieveData(const QString& mimeType, QMetaType) const {
    return hasFormat(mimeType) ? QVariant(Text()) : QVariant();
}

} // namespace vcl::qt
