#include "MemoDocument.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace vcl::qt {

void TMemoDocument::Replace(std::string_view cp1251) {
    end_ = {};
    const TDisplayText display = ToDisplayText(cp1251, end_);
    view_.setPlainText(display.Text);
    QTextDocument& document = *view_.document();
    MarkContinuations(document, 0, display.ContinuationBlocks);
    firstUnpacked_ = document.blockCount() - 1;
    completeRuns_.clear();
    openRunBlocks_ = 1;
    view_.moveCursor(QTextCursor::Start);
    view_.verticalScrollBar()->setValue(0);
}

void TMemoDocument::Append(std::string_view cp1251) {
    const TDisplayText display = ToDisplayText(cp1251, end_);
    QTextDocument& document = *view_.document();
    QTextCursor cursor(&document);
    // One edit, so the view lays out and repaints once.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    int block = 0;
    auto continuation = display.ContinuationBlocks.begin();
    for (qsizetype from = 0;;) {
        const qsizetype blockEnd = display.Text.indexOf(u'\n', from);
        QString lines = display.Text.mid(from, blockEnd < 0 ? -1 : blockEnd - from);
        openRunBlocks_ += static_cast<int>(lines.count(QChar::LineSeparator));
        lines.replace(QChar::LineSeparator, u'\n');
        cursor.insertText(lines);
        if (blockEnd < 0) {
            break;
        }
        cursor.insertText(QStringLiteral("\n"));
        completeRuns_.push_back(openRunBlocks_);
        openRunBlocks_ = 1;
        ++block;
        if (continuation != display.ContinuationBlocks.end() && *continuation == block) {
            cursor.block().setUserState(kContinuesLine);
            ++continuation;
        }
        from = blockEnd + 1;
    }
    while (completeRuns_.size() >= 2) {
        PackOldestRun(cursor);
    }
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::End);
    view_.setTextCursor(cursor);
    view_.ensureCursorVisible();
}

// Turns the oldest complete run of one-line blocks into the one block it is in a converted text.
void TMemoDocument::PackOldestRun(QTextCursor& cursor) {
    const int blocks = completeRuns_.front();
    completeRuns_.pop_front();
    QTextBlock block = view_.document()->findBlockByNumber(firstUnpacked_);
    ++firstUnpacked_;
    if (blocks == 1) {
        return;
    }
    const int state = block.userState();
    const int start = block.position();
    QString packed = block.text();
    for (int i = 1; i < blocks; ++i) {
        block = block.next();
        packed += QChar(QChar::LineSeparator);
        packed += block.text();
    }
    cursor.setPosition(start);
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(packed);
    cursor.block().setUserState(state);
}

} // namespace vcl::qt
