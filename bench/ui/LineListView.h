#pragma once

// The list as a competent Qt programmer would write it in an hour for a long list of short lines:
// the file's bytes kept as they were read, the start of every line, and only the lines in sight
// decoded and drawn, one line a step of its scroll bar. No wrapping, no selection: the strongest
// reference for opening a list and adding a line to it, not a list the program could ship.

#include "vcl/core/Cp1251Table.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class LineListView : public QAbstractScrollArea {
public:
    LineListView() { setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); }

    // Shows `bytes` (Windows-1251, lines ended by CR LF, CR or LF) from its first line.
    void SetBytes(std::string bytes) {
        bytes_ = std::move(bytes);
        starts_.assign(1, 0);
        for (std::size_t at = 0; at < bytes_.size(); ++at) {
            if (bytes_[at] == '\r' || bytes_[at] == '\n') {
                at += bytes_[at] == '\r' && at + 1 < bytes_.size() && bytes_[at + 1] == '\n';
                starts_.push_back(at + 1);
            }
        }
        UpdateScrollBar();
        verticalScrollBar()->setValue(0);
        viewport()->update();
    }

    // `line` and CR LF go on at the end, which comes into view.
    void AppendLine(std::string_view line) {
        if (!bytes_.empty() && starts_.back() != bytes_.size()) {
            bytes_ += "\r\n";
            starts_.push_back(bytes_.size());
        }
        bytes_.append(line).append("\r\n");
        starts_.push_back(bytes_.size());
        UpdateScrollBar();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        viewport()->update();
    }

    // The whole text as a QPlainTextEdit gives it, every line break "\n": to check that both
    // sides show the same.
    QString Text() const {
        QString text;
        for (std::size_t line = 0; line + 1 < starts_.size(); ++line) {
            text += Line(line) + u'\n';
        }
        return text + Line(starts_.size() - 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        const QFontMetrics metrics(font());
        const int height = metrics.lineSpacing();
        const std::size_t first = static_cast<std::size_t>(verticalScrollBar()->value());
        for (std::size_t line = first; line < starts_.size(); ++line) {
            const int top = static_cast<int>(line - first) * height;
            if (top > viewport()->height()) {
                break;
            }
            painter.drawText(4, top + metrics.ascent(), Line(line));
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        UpdateScrollBar();
    }

private:
    // The line without its break, decoded.
    QString Line(std::size_t line) const {
        std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] : bytes_.size();
        while (end > starts_[line] && (bytes_[end - 1] == '\n' || bytes_[end - 1] == '\r') &&
               line + 1 < starts_.size()) {
            --end;
        }
        QString text(static_cast<qsizetype>(end - starts_[line]), Qt::Uninitialized);
        for (std::size_t at = starts_[line]; at < end; ++at) {
            text[static_cast<qsizetype>(at - starts_[line])] =
                QChar(vcl::Cp1251ToUnicode(static_cast<unsigned char>(bytes_[at])));
        }
        return text;
    }

    void UpdateScrollBar() {
        const int inSight = viewport()->height() / QFontMetrics(font()).lineSpacing();
        verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(starts_.size()) - inSight));
        verticalScrollBar()->setPageStep(inSight);
    }

    std::string bytes_;
    // Where each line starts in bytes_; the last line may be empty, after a last line break.
    std::vector<std::size_t> starts_ = {0};
};

} // namespace bench
