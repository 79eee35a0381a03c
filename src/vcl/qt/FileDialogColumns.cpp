#include "FileDialogColumns.h"

#include <QAbstractFileIconProvider>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cmath>

namespace vcl::qt {

namespace {

enum TColumn { kName, kSize, kType, kDate, kColumns };

// What the columns will say, formatted as the dialog's file model formats it.
QStringList SampleTexts(QFileDialog& dialog, int column) {
    const QLocale locale = QLocale::system();
    QStringList texts;
    switch (column) {
    case kSize:
        // The widest number before each unit gives way to the next.
        for (qint64 unit = 1; unit <= (qint64(1) << 40); unit <<= 10) {
            texts << locale.formattedDataSize(unit * 1023 + unit - 1);
        }
        break;
    case kType: {
        // A folder, or a list: plain text, or something else under the list's name.
        if (const QAbstractFileIconProvider* icons = dialog.iconProvider()) {
            texts << icons->type(QFileInfo(QDir::rootPath()));
        }
        const QMimeDatabase types;
        for (const char* type : {"text/plain", "application/octet-stream"}) {
            texts << types.mimeTypeForName(QString::fromLatin1(type)).comment();
        }
        break;
    }
    case kDate:
        // Month names differ in width, and so may the days and hours.
        for (int month = 1; month <= 12; ++month) {
            texts << locale.toString(QDateTime(QDate(2000, month, 28), QTime(23, 58, 58)),
                                     QLocale::ShortFormat);
        }
        break;
    default:
        break;
    }
    return texts;
}

int NeededWidth(QFileDialog& dialog, QTreeView& view, int column) {
    // As the view lays out an item's text: its whole width, and a margin on either side.
    const int margins =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const QFontMetricsF metrics(view.font());
    int width = view.header()->sectionSizeHint(column);
    for (const QString& text : SampleTexts(dialog, column)) {
        width =
            std::max(width, static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + margins);
    }
    return width;
}

// Widens the dialog at its first show, before it reaches the screen, when the columns do not fit.
class TWidenOnShow : public QObject {
public:
    TWidenOnShow(QFileDialog& dialog, QTreeView& view, std::function<void()> place)
        : QObject(&dialog), dialog_(dialog), view_(view), place_(std::move(place)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            dialog_.removeEventFilter(this);
            Widen();
            place_();
        }
        return false;
    }

private:
    // Columns wider than the view, with room for the scroll bar that a long folder brings.
    int Shortfall() const {
        return view_.header()->length() + view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
               view_.viewport()->width();
    }

    void Widen() {
        // The dialog goes to the screen of the window it belongs to.
        const QWidget& owner =
            dialog_.parentWidget() != nullptr ? *dialog_.parentWidget() : dialog_;
        const int widest = owner.screen()->availableGeometry().width() -
                           (dialog_.frameGeometry().width() - dialog_.width());
        // The dialog's splitter may give part of the new width to the places beside the view.
        for (int pass = 0; pass < 3 && Shortfall() > 0 && dialog_.width() < widest; ++pass) {
            dialog_.resize(std::min(widest, dialog_.width() + Shortfall()), dialog_.height());
        }
        // On a narrow screen the name column gives up what it can spare.
        QHeaderView& header = *view_.header();
        if (const int left = Shortfall(); left > 0) {
            header.resizeSection(
                kName, std::max(header.sectionSizeHint(kName), header.sectionSize(kName) - left));
        }
    }

    QFileDialog& dialog_;
    QTreeView& view_;
    std::function<void()> place_;
};

} // namespace

void ShowColumnsWhole(QFileDialog& dialog, std::function<void()> place) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr || view->header()->count() != kColumns) {
        place();
        return;
    }
    for (int column = kSize; column < kColumns; ++column) {
        view->header()->resizeSection(column, std::max(view->header()->sectionSize(column),
                                                       NeededWidth(dialog, *view, column)));
    }
    dialog.installEventFilter(new TWidenOnShow(dialog, *view, std::move(place)));
}

} // namespace vcl::qt
