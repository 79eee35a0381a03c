#include "Forms.h"
#include "StdCtrls.h"
#include "qt/MemoDisplay.h"
#include "qt/MemoDocument.h"
#include "qt/NativeControl.h"
#include "qt/QtConversions.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <vector>

namespace vcl {

// The memo's view: a plain-text view of the line list, told of every change so that an append is
// one insertion at the end and a replacement one bulk set.
class TMemo::TView : public QPlainTextEdit, public TMemoStringsView {
public:
    explicit TView(const TMemoStrings& lines) : lines_(lines), document_(*this) {
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUndoRedoEnabled(false);
        setAcceptDrops(false);
    }

    ~TView() override { KeepHandedOutTexts(); }

    void TextAppended(std::string_view added) override {
        if (!stale_) {
            document_.Append(added);
        }
    }

    void TextReplaced() override {
        // A view nobody can see yet (a card before it is first shown) takes its text when it is
        // shown: laying the text out now would only hold up the start-up.
        if (!isVisible()) {
            stale_ = true;
            return;
        }
        stale_ = false;
        KeepHandedOutTexts();
        document_.Replace(lines_.Text().View(), caretAfterText_);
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
        const QTextCursor selection = textCursor();
        auto* data = new qt::TSelectionText(*document(), selection.selectionStart(),
                                            selection.selectionEnd());
        // Text a user may edit would change under the positions.
        if (!isReadOnly()) {
            data->Keep();
        }
        std::erase_if(handedOut_, [](const auto& text) { return text.isNull(); });
        handedOut_.emplace_back(data);
        return data;
    }

private:
    // The texts the clipboard still holds are made before the document they point into changes
    // or goes.
    void KeepHandedOutTexts() {
        for (const QPointer<qt::TSelectionText>& text : handedOut_) {
            if (text) {
                text->Keep();
            }
        }
        handedOut_.clear();
    }

    mutable std::vector<QPointer<qt::TSelectionText>> handedOut_;
    const TMemoStrings& lines_;
    qt::TMemoDocument document_;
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
