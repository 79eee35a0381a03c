// A generate click with 0, 100,000 and 1,000,000 lines in the list: from the click on the red
// picture through its handler to the end of the window's repaint, beside appending one line to a
// plain QPlainTextEdit holding the same lines and repainting it. Runs on whatever platform Qt is
// given (bench/run gives it X when it can).

#include "PaintWait.h"
#include "Rounds.h"
#include "Table.h"
#include "TypicalText.h"
#include "resources/Pictures.h"
#include "support/QtAccess.h"
#include "vcl/Forms.h"
#include "windows/Unit1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <chrono>
#include <string>

using namespace vcl;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClicksPerSample = 20;

double MicrosecondsPerRepeat(int repeats, const std::function<void()>& once) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < repeats; ++i) {
        once();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / repeats;
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

class ProgramWindow {
public:
    explicit ProgramWindow(std::size_t lines) : window_(WidgetOf(form_)), paint_(window_) {
        form_.Show();
        (void)QTest::qWaitForWindowExposed(&window_);
        // Expanded, as a user sees the list grow; then onto the generate picture, which uncovers
        // the red one.
        QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(20, 20));
        form_.Memo1->Lines().SetText(AnsiString::FromBytes(bench::TypicalLines(lines)));
        QTest::mouseMove(&window_, QPoint(280, 20));
        QTest::mouseMove(&window_, QPoint(200, 60));
        Settle();
    }

    void Click() {
        paint_.Arm();
        QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(200, 60));
        paint_.Wait();
    }

private:
    TForm1 form_;
    QWidget& window_;
    bench::PaintWait paint_;
};

class PlainView {
public:
    explicit PlainView(std::size_t lines) : paint_(*edit_.viewport()) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(24);
        font.setBold(true);
        edit_.setFont(font);
        edit_.setReadOnly(true);
        edit_.resize(409, 284);
        edit_.setPlainText(QString::fromLatin1(bench::TypicalLines(lines)));
        edit_.show();
        (void)QTest::qWaitForWindowExposed(&edit_);
        Settle();
    }

    void Append() {
        paint_.Arm();
        edit_.appendPlainText(QStringLiteral("Голожопов"));
        // The list view follows its end as lines come; so does the reference.
        edit_.moveCursor(QTextCursor::End);
        paint_.Wait();
    }

private:
    QPlainTextEdit edit_;
    bench::PaintWait paint_;
};

} // namespace

int main() {
    RegisterPictures(resources::ProgramPictures());
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"}, {100'000, "100,000"}, {1'000'000, "1,000,000"}};
    for (const auto& [lines, name] : cases) {
        ProgramWindow program(lines);
        PlainView plain(lines);
        program.Click();
        plain.Append();
        const bench::Pair figures = bench::Alternate(
            [&] { return MicrosecondsPerRepeat(kClicksPerSample, [&] { program.Click(); }); },
            [&] { return MicrosecondsPerRepeat(kClicksPerSample, [&] { plain.Append(); }); }, 15);
        bench::PrintRow(std::string("generate click, ") + name + " lines", figures.Program,
                        "appendPlainText", figures.Reference, bench::Unit::Microseconds,
                        bench::RatioAtMost(2.0));
    }
}
