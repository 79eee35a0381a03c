#include "MemoDisplay.h"

#include "vcl/core/Cp1251Table.h"

#include <QTextBlock>

namespace vcl::qt {

TDisplayText ToDisplayText(std::string_view cp1251, TDisplayPosition& at) {
    TDisplayText display;
    // A continuation adds a character of its own; make room for the worst case up front.
    display.Text.resize(
        static_cast<qsizetype>(cp1251.size() + cp1251.size() / kCharactersPerBlock + 1));
    QChar* const begin = display.Text.data();
    QChar* to = begin;
    int block = 0;
    int linesInBlock = at.LinesInBlock;
    int charactersInBlock = at.CharactersInBlock;
    std::size_t i = at.AfterCr && cp1251.starts_with('\n') ? 1 : 0;
    for (; i < cp1251.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp1251[i]);
        if (byte == '\r' || byte == '\n') {
            if (byte == '\r' && i + 1 < cp1251.size() && cp1251[i + 1] == '\n') {
                ++i;
            }
            if (++linesInBlock >= kLinesPerBlock || charactersInBlock >= kCharactersPerBlock) {
                *to++ = QChar(u'\n');
                ++block;
                linesInBlock = 0;
                charactersInBlock = 0;
            } else {
                *to++ = QChar(QChar::LineSeparator);
                ++charactersInBlock;
            }
            continue;
        }
        if (charactersInBlock >= kCharactersPerBlock) {
            *to++ = QChar(u'\n');
            display.ContinuationBlocks.push_back(++block);
            linesInBlock = 0;
            charactersInBlock = 0;
        }
        *to++ = QChar(Cp1251ToUnicode(byte));
        ++charactersInBlock;
    }
    display.Text.truncate(to - begin);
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
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        out += block.text().mid(from, to - from);
    }
    out.replace(QChar::LineSeparator, u'\n');
    return out;
}

} // namespace vcl::qt
