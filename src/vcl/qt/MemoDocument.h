#pragma once

// The memo's document kept packed as its whole text would be converted at once (MemoDisplay.h),
// however the text came: set in one piece, or added line by line at its end.
//
// A line added to a full block would have the view lay that whole block out anew, for every line.
// So added lines go in one a block first, and a run of them is packed into the block it belongs to
// once a further full block stands after it: by then it is out of sight, and packing lays nothing
// out. Only the last two blocks' worth of lines are ever unpacked, so a list costs the same memory
// a line whether it was opened or generated.

#include "MemoDisplay.h"

#include <QPlainTextEdit>
#include <deque>
#include <string_view>

namespace vcl::qt {

class TMemoDocument {
public:
    explicit TMemoDocument(QPlainTextEdit& view) : view_(view) {}

    // The view shows `cp1251` from its beginning, the caret at its start, or after it for a text
    // that its window reads in full when it opens.
    void Replace(std::string_view cp1251, bool caretAfterText = false);
    // `cp1251` goes on at the end of the text, which comes into view; the caret is left on the
    // last line.
    void Append(std::string_view cp1251);

private:
    void PackOldestRun(QTextCursor& cursor);
    void ShowEnd();

    QPlainTextEdit& view_;
    TDisplayPosition end_;
    // The first block that may still be unpacked; every block before it is packed.
    int firstUnpacked_ = 0;
    // How many blocks each complete run of added lines takes from firstUnpacked_ on, oldest first.
    std::deque<int> completeRuns_;
    // How many blocks the last, unfinished run takes, up to the end of the document.
    int openRunBlocks_ = 1;
};

} // namespace vcl::qt
