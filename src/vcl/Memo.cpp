#include "Forms.h"
#include "StdCtrls.h"
#include "qt/Colours.h"
#include "qt/MemoDisplay.h"
#include "qt/NativeControl.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vcl {

// The memo's view: a plain-text view of the line list, told of every change so that an append is
// one insertion at the end and a replacement one bulk set.
class TMemo::TView : public QPlainTextEdit, public TMemoStringsView {
public:
    explicit TView(const TMemoStrings& lines) : lines_(lines) {
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUndoRedoEnabled(false);
        setAcceptDrops(false);
    }

    void TextAppended(std::string_view added) override {
        if (stale_) {
            return;
        }
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        const int firstBlock = document()->blockCount() - 1;
        const qt::TDisplayText display = qt::ToDisplayText(added, 1);
        cursor.insertText(display.Text);
        qt::MarkContinuations(*document(), firstBlock, display.ContinuationBlocks);
        const QTextCursor end = cursor;
        // The caret stands on the last line rather than on the empty one after its line break, so
        // that the focus reads that line to a screen reader; the view still shows the end.
        if (!added.empty() && (added.back() == '\n' || added.back() == '\r')) {
            cursor.movePosition(QTextCursor::PreviousCharacter);
        }
        setTextCursor(cursor);
        ScrollIntoView(end);
    }

    void TextReplaced() override {
        // A view nobody can see yet (a card before it is first shown) takes its text when it is
        // shown: laying the text out now would only hold up the start-up.
        if (!isVisible()) {
            stale_ = true;
            return;
        }
        stale_ = false;
        qt::TDisplayText display = qt::ToDisplayText(lines_.Text().View(), qt::kLinesPerBlock);
        // After a last line break the text ends in an empty line of its own, as after an append:
        // a caret there stands on no line of the text.
        if (display.Text.endsWith(QChar::LineSeparator)) {
            display.Text.back() = u'\n';
        }
        setPlainText(display.Text);
        qt::MarkContinuations(*document(), 0, display.ContinuationBlocks);
        moveCursor(caretAfterText_ ? QTextCursor::End : QTextCursor::Start);
        verticalScrollBar()->setValue(0);
    }

    void SetCaretAfterText(bool after) { caretAfterText_ = after; }

protected:
    // A press inside the selection would start dragging the text out; the list gives nothing away
    // by dragging, so a press always starts a new selection, as it does outside one. Shift still
    // extends the selection.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
            if (textCursor().hasSelection()) {
                // At the pressed point, which is in sight, so the view does not scroll.
                setTextCursor(cursorForPosition(event->position().toPoint()));
            }
        }
        QPlainTextEdit::mousePressEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        if (stale_) {
            TextReplaced();
        }
        QPlainTextEdit::showEvent(event);
    }

    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        const QTextCursor selection = textCursor();
        data->setText(
            qt::PlainText(*document(), selection.selectionStart(), selection.selectionEnd()));
        return data;
    }

private:
    // Scrolls down, a line at a time, until `place` is in view, as a caret there would.
    void ScrollIntoView(const QTextCursor& place) {
        QScrollBar& bar = *verticalScrollBar();
        while (!viewport()->rect().contains(cursorRect(place)) && bar.value() < bar.maximum()) {
            bar.setValue(bar.value() + 1);
        }
    }

    const TMemoStrings& lines_;
    bool stale_ = false;
    bool caretAfterText_ = false;
};

namespace {

class TMemoNative : public TWinControl::TNativeWidget {
public:
    explicit TMemoNative(QPlainTextEdit& view) : view_(view) {}
    QWidget& Widget() override { return view_; }

private:
    QPlainTextEdit& view_;
};

} // namespace

TMemo::TMemo(TForm& parent) : TWinControl(parent), view_(std::make_unique<TView>(lines_)) {
    AttachNative(std::make_unique<TMemoNative>(*view_));
    lines_.SetView(view_.get());
    SetOptions({});
}

TMemo::~TMemo() {
    lines_.SetView(nullptr);
}

void TMemo::SetOptions(const TMemoOptions& options) {
    view_->setReadOnly(options.ReadOnly);
    view_->SetCaretAfterText(options.CaretAfterText);
    // Read-only text can still be selected and copied, with the mouse and with the keyboard.
    if (options.ReadOnly) {
        view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    view_->setLineWrapMode(options.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    view_->setVerticalScrollBarPolicy(options.ScrollBars == ssVertical ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    view_->setFrameShape(options.BorderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
    QTextOption textOption = view_->document()->defaultTextOption();
    textOption.setAlignment(options.Alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    textOption.setWrapMode(options.WordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                            : QTextOption::NoWrap);
    view_->document()->setDefaultTextOption(textOption);
}

void TMemo::Changed() {
    TWinControl::Changed();
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Base, qt::ToQColor(Color()));
    palette.setColor(QPalette::Text, qt::ToQColor(Font().Color));
    view_->setPalette(palette);
}

} // namespace vcl
