// A generate click with 0, 100,000 and 1,000,000 lines in the list: from the click on the red
// picture through its handler to the end of the window's repaint and of the events it posted,
// beside the same visible work in plain Qt widgets, done by a click on their window: the counter
// and a large label given their texts and fitted to them, and one line appended to a
// QPlainTextEdit holding the same lines, then the repaint.
//
// A round starts both from the same list, so a row keeps its number of lines, and warms both up
// with as many untimed clicks as a round times: the list packs a run of lines once every 64 lines,
// and a round of 64 clicks holds one such packing, as any 64 clicks of a long session do. The
// timed clicks then alternate between the two, click by click, so that what the machine does
// meanwhile (other programs, the X server, a screen reader) falls on both alike; between two
// clicks the X server is waited for, untimed, so that neither side's drawing is left for the
// other's click to wait on. Runs on whatever platform Qt is given (bench/run gives it X when it
// can); with --listening, while a screen reader listens (bench/run starts a listener on the
// accessibility bus and says a screen reader runs, as one does), with Qt's accessibility bridge
// on and sending its signals.

#include "AccessibilityBridge.h"
#include "LineListView.h"
#include "PaintWait.h"
#include "Rounds.h"
#include "Settle.h"
#include "Table.h"
#include "TypicalText.h"
#include "generation/RandomSource.h"
#include "generation/SurnameGenerator.h"
#include "resources/Pictures.h"
#include "support/QtAccess.h"
#include "support/UnicodeText.h"
#include "vcl/Forms.h"
#include "windows/Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTest>
#include <QTextCursor>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;

namespace {

using Clock = std::chrono::steady_clock;
// One run of the list's packing.
constexpr int kClicksPerRound = 64;
constexpr int kRounds = 21;

// One click's time in microseconds: `click` sends it and waits for the repaint; the events that
// the click posted run within the time too.
template <class Window> double TimedClick(Window& window) {
    const Clock::time_point start = Clock::now();
    window.Click();
    QApplication::processEvents();
    const double time = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    bench::WaitForDisplay();
    QApplication::processEvents();
    return time;
}

class ProgramWindow {
public:
    explicit ProgramWindow(const std::string& lines)
        : lines_(AnsiString::FromBytes(lines)), window_(WidgetOf(form_)), paint_(window_) {
        form_.Show();
        (void)QTest::qWaitForWindowExposed(&window_);
        // Expanded, as a user sees the list grow; then onto the generate picture, which uncovers
        // the red one.
        QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(&window_, QPoint(280, 20));
        QTest::mouseMove(&window_, QPoint(200, 60));
        Restart();
    }

    void Restart() {
        form_.Memo1->Lines().SetText(lines_);
        bench::Settle();
    }

    void Click() {
        paint_.Arm();
        QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(200, 60));
        paint_.Wait();
    }

    QString Surname() const { return ToQString(form_.Label1->Caption()); }
    QString ListText() const {
        return static_cast<QPlainTextEdit&>(WidgetOf(*form_.Memo1)).toPlainText();
    }

private:
    static QString ToQString(const AnsiString& text) {
        return QString::fromStdString(ToUtf8(text.View()));
    }

    AnsiString lines_;
    TForm1 form_;
    QWidget& window_;
    bench::PaintWait paint_;
};

// A window that does its work when it is clicked, as the program's window does.
class ClickedWindow : public QWidget {
public:
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && OnClick) {
            OnClick();
        }
    }
};

// Surnames drawn as the program draws them, each unlike the one before it: a label given the text
// it already shows does nothing, so the reference's large label changes at every click as the
// program's does, to texts of the same lengths.
std::vector<QString> DrawnSurnames() {
    TRandomSource random;
    TSurnameGenerator generator(random);
    std::vector<QString> surnames;
    while (surnames.size() < 64) {
        const QString surname =
            QString::fromStdString(ToUtf8(generator.Generate(false).Surname.View()));
        if (surnames.empty() || surnames.back() != surname) {
            surnames.push_back(surname);
        }
    }
    if (surnames.front() == surnames.back()) {
        surnames.pop_back();
    }
    return surnames;
}

// The list of a plain window: a line added at its end, which comes into view.
class PlainList {
public:
    virtual ~PlainList() = default;
    virtual QAbstractScrollArea& Widget() = 0;
    virtual void Set(const std::string& cp1251) = 0;
    virtual void Append(const QString& line) = 0;
    virtual QString Text() const = 0;
};

// A QPlainTextEdit holding the list's text, a line inserted at its end.
class TextEditList : public PlainList {
public:
    explicit TextEditList(QWidget& window) : edit_(&window) {
        edit_.setReadOnly(true);
        edit_.setFrameShape(QFrame::NoFrame);
        edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QAbstractScrollArea& Widget() override { return edit_; }
    void Set(const std::string& cp1251) override {
        edit_.setPlainText(QString::fromStdString(ToUtf8(cp1251)));
    }
    void Append(const QString& line) override {
        QTextCursor end(edit_.document());
        end.movePosition(QTextCursor::End);
        end.insertText(line + u'\n');
        edit_.setTextCursor(end);
        edit_.ensureCursorVisible();
    }
    QString Text() const override { return edit_.toPlainText(); }

private:
    QPlainTextEdit edit_;
};

// The strongest plain list: the bytes kept, only the lines in sight drawn (LineListView.h).
class LinesInSightList : public PlainList {
public:
    explicit LinesInSightList(QWidget& window) { view_.setParent(&window); }
    QAbstractScrollArea& Widget() override { return view_; }
    void Set(const std::string& cp1251) override { view_.SetBytes(cp1251); }
    void Append(const QString& line) override { view_.AppendLine(ToCp1251(line)); }
    QString Text() const override { return view_.Text(); }

private:
    static std::string ToCp1251(const QString& text) {
        const QByteArray bytes = QStringEncoder("windows-1251")(text);
        return bytes.toStdString();
    }
    bench::LineListView view_;
};

// The same widgets a click changes, in plain Qt, changed by a click on their window: the counter,
// the large label and the list.
template <class List> class PlainWindow {
public:
    explicit PlainWindow(const std::string& lines)
        : lines_(lines), surnames_(DrawnSurnames()), counter_(QStringLiteral("00"), &window_),
          label_(&window_), list_(window_), paint_(*list_.Widget().viewport()) {
        // The main window's counter, large label and list, at their places and in their fonts;
        // the list without a frame, with its scroll bar always there, wrapping long lines.
        window_.resize(409, 436);
        QFont comic(QStringLiteral("Comic Neue"));
        comic.setPixelSize(27);
        counter_.setFont(comic);
        counter_.move(312, 0);
        counter_.adjustSize();
        QFont large(QStringLiteral("Liberation Sans"));
        large.setPixelSize(24);
        large.setBold(true);
        label_.setFont(large);
        label_.move(16, 88);
        list_.Widget().setFont(large);
        list_.Widget().setGeometry(0, 152, 409, 284);
        window_.OnClick = [this] { Generate(); };
        window_.show();
        (void)QTest::qWaitForWindowExposed(&window_);
        Restart();
    }

    void Restart() {
        list_.Set(lines_);
        bench::Settle();
    }

    void Click() {
        paint_.Arm();
        QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(200, 60));
        paint_.Wait();
    }

    QString ListText() const { return list_.Text(); }
    QString Surname() const { return label_.text(); }

private:
    void Generate() {
        ++clicks_;
        counter_.setText(QString::number(clicks_ % 100).rightJustified(2, u'0'));
        counter_.adjustSize();
        const QString& surname = surnames_[clicks_ % surnames_.size()];
        label_.setText(surname);
        label_.adjustSize();
        // One line at the end, and the view following it, as the list does.
        list_.Append(surname);
    }

    std::string lines_;
    std::vector<QString> surnames_;
    int clicks_ = 0;
    ClickedWindow window_;
    QLabel counter_;
    QLabel label_;
    List list_;
    bench::PaintWait paint_;
};

// Both sides did the same work: one line more for each click, and the label showing its line.
template <class List>
bool SameWork(const ProgramWindow& program, const PlainWindow<List>& plain, qsizetype linesBefore,
              int clicks) {
    const auto lines = [](const QString& text) { return text.count(u'\n'); };
    const auto lastLine = [](const QString& text) { return text.section(u'\n', -2, -2); };
    const QString programLine = lastLine(program.ListText());
    return lines(program.ListText()) == linesBefore + clicks &&
           lines(plain.ListText()) == linesBefore + clicks && !programLine.isEmpty() &&
           program.Surname().contains(programLine) && plain.Surname() == lastLine(plain.ListText());
}

// Rounds of alternating clicks in the program and in a plain window with `List`; the one that goes
// first in a pair changes every pair. Ends the benchmark when the two did not do the same work.
template <class List>
bench::Pair Compare(ProgramWindow& program, const std::string& lines, std::size_t count,
                    bool listening) {
    PlainWindow<List> plain(lines);
    program.Restart();
    program.Click();
    plain.Click();
    if (listening && !QAccessible::isActive()) {
        std::fprintf(stderr, "click_bench: Qt's accessibility bridge is off\n");
        std::exit(EXIT_FAILURE);
    }
    if (!SameWork(program, plain, static_cast<qsizetype>(count), 1)) {
        std::fprintf(stderr, "click_bench: program and reference did not do the same work\n");
        std::exit(EXIT_FAILURE);
    }
    std::vector<double> programs;
    std::vector<double> references;
    for (int round = 0; round < kRounds; ++round) {
        program.Restart();
        plain.Restart();
        for (int i = 0; i < kClicksPerRound; ++i) {
            program.Click();
            plain.Click();
        }
        double programTime = 0;
        double referenceTime = 0;
        for (int i = 0; i < kClicksPerRound; ++i) {
            if ((round + i) % 2 == 0) {
                programTime += TimedClick(program);
                referenceTime += TimedClick(plain);
            } else {
                referenceTime += TimedClick(plain);
                programTime += TimedClick(program);
            }
        }
        programs.push_back(programTime / kClicksPerRound);
        references.push_back(referenceTime / kClicksPerRound);
    }
    if (!SameWork(program, plain, static_cast<qsizetype>(count), 2 * kClicksPerRound)) {
        std::fprintf(stderr, "click_bench: program and reference did not do the same work\n");
        std::exit(EXIT_FAILURE);
    }
    return {bench::Median(programs), bench::Median(references),
            bench::RatioSpread(programs, references)};
}

} // namespace

int main(int argc, char** argv) {
    const bool listening = argc > 1 && std::string(argv[1]) == "--listening";
    RegisterPictures(resources::ProgramPictures());
    Application->Initialize();
    Application->SetTitle("Смехотвор"_ansi);
    if (listening && !bench::WaitForAccessibilityBridge("click_bench")) {
        return EXIT_FAILURE;
    }
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"}, {100'000, "100,000"}, {1'000'000, "1,000,000"}};
    for (const auto& [count, name] : cases) {
        const std::string lines = bench::TypicalLines(count);
        ProgramWindow program(lines);
        const std::string measure = std::string("generate click, ") + name + " lines" +
                                    (listening ? ", screen reader listening" : "");
        const bench::Pair toTextEdit = Compare<TextEditList>(program, lines, count, listening);
        bench::PrintRow(measure, toTextEdit.Program, "plain Qt: counter, label, line",
                        toTextEdit.Reference, bench::Unit::Microseconds,
                        bench::RatioAtMost(1.0, toTextEdit.RoundRatios));
        // The strongest reference shows where the program stands; it has no goal to meet.
        const bench::Pair toLinesInSight =
            Compare<LinesInSightList>(program, lines, count, listening);
        bench::PrintRow(measure, toLinesInSight.Program, "plain Qt, list of the lines in sight",
                        toLinesInSight.Reference, bench::Unit::Microseconds,
                        bench::Informative("", toLinesInSight.RoundRatios));
    }
}
