// Select all (Ctrl+A) in the main window's list of 1,000,000 lines: from the key press through the
// events it posted and a round trip to the X server, which is told at every change of the
// selection that the program holds X's primary selection. Beside the same in lists of one line and
// of 1,000 lines, since the selection's text is made only when another program reads it; and beside
// a plain QPlainTextEdit holding the same lines, which makes that text at every change. Between two
// presses the caret goes to the start (Ctrl+Home), untimed, which ends the selection. Run on X
// (bench/run gives it Xvfb), where Qt hands selections to the primary selection.

#include "PackedText.h"
#include "Rounds.h"
#include "Settle.h"
#include "Table.h"
#include "TypicalText.h"
#include "resources/Pictures.h"
#include "support/QtAccess.h"
#include "vcl/Forms.h"
#include "windows/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vcl;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPressesPerRound = 16;
constexpr int kRounds = 21;

// Microseconds per select-all in `view`, over the presses of a round.
double SelectAll(QPlainTextEdit& view) {
    double total = 0;
    for (int i = 0; i < kPressesPerRound; ++i) {
        QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
        bench::Settle();
        bench::WaitForDisplay();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QApplication::processEvents();
        bench::WaitForDisplay();
        total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        const QTextCursor selection = view.textCursor();
        if (selection.selectionStart() != 0 ||
            selection.selectionEnd() != view.document()->characterCount() - 1) {
            std::fprintf(stderr, "select_all_bench: Ctrl+A did not select the whole list\n");
            std::exit(EXIT_FAILURE);
        }
    }
    return total / kPressesPerRound;
}

// The main window, expanded, its list holding `lines`.
class ListWindow {
public:
    explicit ListWindow(const std::string& lines) : window_(WidgetOf(form_)) {
        form_.Show();
        (void)QTest::qWaitForWindowExposed(&window_);
        QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(20, 20));
        form_.Memo1->Lines().SetText(AnsiString::FromBytes(lines));
        bench::Settle();
    }
    QPlainTextEdit& View() { return static_cast<QPlainTextEdit&>(WidgetOf(*form_.Memo1)); }

private:
    TForm1 form_;
    QWidget& window_;
};

// A plain read-only QPlainTextEdit of the list's size and font holding `lines`.
class PlainList {
public:
    explicit PlainList(const std::string& lines) {
        edit_.setFont(bench::ListFont());
        edit_.setReadOnly(true);
        edit_.setFrameShape(QFrame::NoFrame);
        edit_.resize(409, 284);
        edit_.setPlainText(bench::PackedText(lines));
        edit_.show();
        (void)QTest::qWaitForWindowExposed(&edit_);
        bench::Settle();
    }
    QPlainTextEdit& View() { return edit_; }

private:
    QPlainTextEdit edit_;
};

} // namespace

int main() {
    RegisterPictures(resources::ProgramPictures());
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    if (!QApplication::clipboard()->supportsSelection()) {
        std::fprintf(stderr, "select_all_bench: the platform %s has no primary selection\n",
                     qPrintable(QGuiApplication::platformName()));
    }
    const std::string lines = bench::TypicalLines(1'000'000);
    ListWindow longList(lines);
    ListWindow oneLine(bench::TypicalLines(1));
    ListWindow thousandLines(bench::TypicalLines(1'000));
    PlainList plain(lines);
    const auto program = [&] { return SelectAll(longList.View()); };
    // The caret goes to the end, and the lines about it are laid out anew: more of them in a
    // longer list, up to a block of them, so beyond that the list's length no longer counts.
    const bench::Pair toOneLine = bench::Alternate(
        program, [&] { return SelectAll(oneLine.View()); }, kRounds);
    bench::PrintRow("select all, 1,000,000 lines", toOneLine.Program, "the list of one line",
                    toOneLine.Reference, bench::Unit::Microseconds,
                    bench::Informative("more lines laid out at the end", toOneLine.RoundRatios));
    const bench::Pair toThousand = bench::Alternate(
        program, [&] { return SelectAll(thousandLines.View()); }, kRounds);
    bench::PrintRow("select all, 1,000,000 lines", toThousand.Program, "the list of 1,000 lines",
                    toThousand.Reference, bench::Unit::Microseconds,
                    bench::RatioAtMost(1.1, toThousand.RoundRatios));
    const bench::Pair toPlain = bench::Alternate(
        program, [&] { return SelectAll(plain.View()); }, kRounds);
    bench::PrintRow("select all, 1,000,000 lines", toPlain.Program,
                    "plain QPlainTextEdit, same lines", toPlain.Reference,
                    bench::Unit::Microseconds, bench::RatioAtMost(1.0, toPlain.RoundRatios));
}
