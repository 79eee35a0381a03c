#include "MemoDocument.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace vcl::qt {

void TMemoDocument::Replace(std::string_view cp1251, bool caretAfterText) {
    end_ = {};
    TDisplayText display = ToDisplayText(cp1251, end_);
    // After a last line break the text ends in an empty line of its own, as after an append: a
    // caret there stands on no line of the text. (A list that goes on growing keeps the break
    // inside its block, where the next line continues it.)
    if (caretAfterText && display.Text.endsWith(QChar::LineSeparator)) {
        display.Text.back() = u'\n';
    }
    view_.setPlainText(display.Text);
    QTextDocument& document = *view_.document();
    MarkContinuations(document, 0, display.ContinuationBlocks);
    firstUnpacked_ = document.blockCount() - 1;
    completeRuns_.clear();
    openRunBlocks_ = 1;
    view_.moveCursor(caretAfterText ? QTextCursor::End : QTextCursor::Start);
    view_.verticalScrollBar()->setValue(0);
}

void TMemoDocument::Append(std::string_view cp1251) {
    // A selection the user made stays as it is, the caret with it, and the line goes in after it:
    // collapsing it would tell a screen reader of text unselected that the user never touched.
    QTextCursor selection = view_.textCursor();
    const bool selected = selection.hasSelection();
    if (selected) {
        selection.setKeepPositionOnInsert(true);
        view_.setTextCursor(selection);
    }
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
        // A layout drops its glyphs once it is laid out and shapes its line again for every
        // caret placed on it and every paint; the line just added is where the caret goes and
        // what the view paints next, so its layout keeps them until the line is packed.
        cursor.block().layout()->setCacheEnabled(true);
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
    // Placed, not moved: a move from the packed block would first lay that block out. The caret
    // stands on the last line rather than on the empty one after its line break, so that the
    // focus reads that line to a screen reader; the view still shows the end. The view scrolls to
    // the end first: the caret then lands in sight, and the view scrolls once, not once for the
    // caret's line and again for the end.
    const int end = document.characterCount() - 1;
    ShowEnd();
    if (selected) {
        selection = view_.textCursor();
        selection.setKeepPositionOnInsert(false);
        view_.setTextCursor(selection);
        return;
    }
    const bool endsWithBreak = !cp1251.empty() && (cp1251.back() == '\n' || cp1251.back() == '\r');
    cursor.setPosition(endsWithBreak && end > 0 ? end - 1 : end);
    view_.setTextCursor(cursor);
}

// Scrolls to the bottom, where the end of the text is, as far down as the view goes, and on once
// more should laying out the lines that came into view have made the text taller.
void TMemoDocument::ShowEnd() {
    QScrollBar& bar = *view_.verticalScrollBar();
    while (bar.value() < bar.maximum()) {
        bar.setValue(bar.maximum());
    }
}

// Turns the oldest complete run of one-line blocks into the one block it is in a converted text.
// The packed block is a new one, put in after the block before the run, and the run goes: a block
// keeps its layout, and a layout kept for each block packed would cost as much as the packing
// saves. The new block is out of sight, so nothing lays it out until someone scrolls to it.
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
    const int end = block.position() + block.length();
    if (start == 0) {
        // No block before it: the run's last block takes the packed text.
        cursor.setPosition(start);
        cursor.setPosition(end - 1, QTextCursor::KeepAnchor);
        cursor.insertText(packed);
        cursor.block().setUserState(state);
        return;
    }
    // The run's text, with its last line break, goes; the packed block ends with the line break
    // of the block before the run, which the new break before it hands on.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(start - 1);
    cursor.insertText(u'\n' + packed);
    cursor.block().setUserState(state);
}

} // namespace vcl::qt
