#include "Forms.h"
#include "StdCtrls.h"
#include "qt/NativeControl.h"
#include "qt/QtText.h"
#include "vcl/core/Cp1251Table.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace vcl {

namespace {

// A text block of the view holds this many lines, joined by line separators: a document of one
// block per line takes seconds to build for a million lines, one of blocks this size a few tens of
// milliseconds, and the lines look and select the same.
constexpr int kLinesPerBlock = 64;

// The memo's text as the view shows it: CR LF pairs (and any stray CR or LF) end a line.
QString DisplayText(std::string_view cp1251, int linesPerBlock) {
    QString out(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
    QChar* to = out.data();
    int linesInBlock = 0;
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp1251[i]);
        if (byte == '\r' || byte == '\n') {
            if (byte == '\r' && i + 1 < cp1251.size() && cp1251[i + 1] == '\n') {
                ++i;
            }
            const bool endsBlock = ++linesInBlock == linesPerBlock;
            linesInBlock = endsBlock ? 0 : linesInBlock;
            *to++ = endsBlock ? QChar(u'\n') : QChar(QChar::LineSeparator);
        } else {
            *to++ = QChar(Cp1251ToUnicode(byte));
        }
    }
    out.truncate(to - out.constData());
    return out;
}

// Line and paragraph separators of the view are plain line breaks to everyone else.
QString PlainLines(QString text) {
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

} // namespace

// The memo's view: a plain-text view of the line list, told of every change so that an append is
// one insertion at the end and a replacement one bulk set.
class TMemo::TView : public QPlainTextEdit, public TMemoStringsView {
public:
    explicit TView(const TMemoStrings& lines) : lines_(lines) {
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUndoRedoEnabled(false);
    }

    void TextAppended(std::string_view added) override {
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(DisplayText(added, 1));
        setTextCursor(cursor);
        ensureCursorVisible();
    }

    void TextReplaced() override {
        setPlainText(DisplayText(lines_.Text().View(), kLinesPerBlock));
        moveCursor(QTextCursor::Start);
        verticalScrollBar()->setValue(0);
    }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(PlainLines(textCursor().selection().toRawText()));
        return data;
    }

private:
    const TMemoStrings& lines_;
};

namespace {

class TMemoNative : public TWinControl::TNative {
public:
    explicit TMemoNative(QPlainTextEdit& view) : view_(view) {}
    QWidget& Widget() override { return view_; }

private:
    QPlainTextEdit& view_;
};

} // namespace

TMemo::TMemo(TForm& parent) : TWinControl(parent), view_(new TView(lines_)) {
    AttachNative(std::make_unique<TMemoNative>(*view_));
    lines_.SetView(view_);
    SetOptions({});
}

TMemo::~TMemo() {
    lines_.SetView(nullptr);
    delete view_;
}

void TMemo::SetOptions(const TMemoOptions& options) {
    view_->setReadOnly(options.ReadOnly);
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
