#pragma once

// The memo's Windows-1251 text as its view holds it. The view is a document of text blocks; a
// document of one block per line takes seconds to build for a million lines, and one block holding
// a whole long line takes seconds and hundreds of megabytes to lay out. So a block holds a bounded
// run of lines, joined by line separators, and a line longer than a block goes on in the next
// block, which is marked as its continuation. Lines look and select the same either way.

#include <QMimeData>
#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <optional>
#include <string_view>
#include <vector>

namespace vcl::qt {

inline constexpr int kLinesPerBlock = 64;
inline constexpr int kCharactersPerBlock = 4096;
// Block state of a block that goes on with the line of the block before it.
inline constexpr int kContinuesLine = 1;

struct TDisplayText {
    // Blocks end with "\n", lines inside a block with QChar::LineSeparator.
    QString Text;
    // Numbers of the blocks (the first block of Text is 0) that continue the line before them.
    std::vector<int> ContinuationBlocks;
};

// Where a conversion stopped: text converted later from here comes out as if the whole text had
// been converted at once.
struct TDisplayPosition {
    int LinesInBlock = 0;
    int CharactersInBlock = 0;
    // The text so far ends with a CR, so an LF that comes next ends no further line.
    bool AfterCr = false;
};

// CR LF pairs (and any stray CR or LF) end a line; a block ends after kLinesPerBlock lines or once
// it holds kCharactersPerBlock characters. Goes on from `at`, and leaves it where it stops.
TDisplayText ToDisplayText(std::string_view cp1251, TDisplayPosition& at);

// Marks the continuation blocks of text inserted at block `firstBlock` of `document`.
void MarkContinuations(QTextDocument& document, int firstBlock, const std::vector<int>& blocks);

// The characters between two document positions as everyone else sees them: line breaks as "\n",
// and nothing between a block and its continuation.
QString PlainText(const QTextDocument& document, int start, int end);

// PlainText between two positions as data for the clipboard and for X's primary selection, made
// only when someone reads it. The view hands its selection to X at every change of the selection,
// and making the text of a select-all there would cost as much as the list is long. The positions
// hold while the text only grows at its end; whoever changes the text otherwise calls Keep first.
class TSelectionText : public QMimeData {
public:
    TSelectionText(const QTextDocument& document, int start, int end);

    // Makes the text now, from the document as it still is.
    void Keep();

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QString Text() const;

    QPointer<const QTextDocument> document_;
    int start_;
    int end_;
    mutable std::optional<QString> text_;
};

} // namespace vcl::qt
