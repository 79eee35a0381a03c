#include "RandomSession.h"

#include "QtWarningTrap.h"
#include "RandomDialogs.h"
#include "WindowInvariants.h"
#include "cards/TitleSlide.h"
#include "generation/RandomSource.h"
#include "session/TemporaryFolder.h"
#include "support/WindowTesting.h"
#include "vcl/Timers.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

#include <QDrag>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <random>
#include <sstream>
#include <utility>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

constexpr int kTrailLength = 12;
// With the timers at test period 0 a running slide steps on every pass of the loop, and every
// event makes at least one; a slide that stands this long has stopped.
constexpr int kMostEventsWithoutASlideStep = 20;
// How far outside a control's rectangle a point aimed at it may fall, to hit its edges.
constexpr int kAimMargin = 3;

const Qt::Key kKeys[] = {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape};

std::string KeyName(Qt::Key key) {
    switch (key) {
    case Qt::Key_Tab:
        return "Tab";
    case Qt::Key_Space:
        return "space";
    case Qt::Key_Return:
        return "Return";
    default:
        return "Escape";
    }
}

std::string Utf8(const AnsiString& text) {
    return ToUtf8(text.View());
}

QWindow& HandleOf(const TForm& form) {
    return *WidgetOf(form).windowHandle();
}

bool Contains(const TControl& control, QPoint at) {
    return control.BoundsRect().Contains(at.x(), at.y());
}

// Notices every drag: the program offers nothing to drag, so none may start.
class TDragWatch : public QObject {
public:
    TDragWatch() { qApp->installEventFilter(this); }
    ~TDragWatch() override { qApp->removeEventFilter(this); }

    bool Started = false;
    QPointer<QObject> Source;

protected:
    bool eventFilter(QObject* watched, QEvent*) override {
        if (auto* drag = qobject_cast<QDrag*>(watched); drag != nullptr && !Started) {
            Started = true;
            Source = drag->source();
        }
        return false;
    }
};

struct TBreachFound {
    std::string Rule;
    std::string Detail;
};
using TFinding = std::optional<TBreachFound>;

class TRandomSession {
public:
    explicit TRandomSession(std::uint64_t seed);
    TRandomSession(const TRandomSession&) = delete;
    TRandomSession& operator=(const TRandomSession&) = delete;
    ~TRandomSession();

    TSessionResult Run(int events);

private:
    // The user.
    void Act();
    void Move(TForm& form, QPoint at);
    void MoveFirst(TForm& form, QPoint at);
    void Press(TForm& form, QPoint at);
    void Release(QPoint at);
    void DoubleClick(TForm& form, QPoint at);
    void Key(Qt::Key key);
    void CloseRequest();

    int Roll(int below) { return std::uniform_int_distribution(0, below - 1)(random_); }
    std::array<TForm*, 2> Cards() const { return {information_.get(), author_.get()}; }
    TForm& AnyVisibleWindow();
    QPoint PointIn(const TForm& form);
    // The window manager activates a window the user clicks.
    void Activate(TForm& form);
    bool GenerateTakesPressAt(QPoint at) const;
    std::string NameOf(const TForm& form) const;

    // After every event.
    void Observe(const std::string& event);
    TFinding FindBreach();
    TFinding CheckQt();
    TFinding CheckCounter();
    TFinding CheckFilesAndList();
    TFinding CheckOption();
    TFinding CheckCard();
    TFinding CheckFocus();

    std::uint64_t seed_;
    TQtWarningTrap warnings_;
    TDragWatch drags_;
    std::mt19937_64 random_;
    session::test::TemporaryFolder folder_;
    testing_support::RecordingErrorDisplay errors_;
    TRandomDialogs dialogs_;
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<TForm2> information_;
    std::unique_ptr<TForm3> author_;

    int startHeight_ = 0;
    std::string disclaimer_;
    QString disclaimerShown_;

    // What the user did, as far as the windows' own state at each press tells.
    QPoint pointer_{-1, -1}; // on the screen
    TForm* held_ = nullptr;
    bool pressTookGenerate_ = false;
    bool pressInOption_ = false;
    int generateClicks_ = 0;
    bool optionAtLastGenerate_ = false;
    bool optionChecked_ = false;

    // What the windows showed so far.
    int counterSeen_ = 0;
    int linesAtLastOpen_ = 0;
    int generationsSinceOpen_ = 0;
    bool generatedNow_ = false;
    std::size_t answersSeen_ = 0;
    std::size_t messagesSeen_ = 0;
    TitlePlaces titlesSeen_{};
    int eventsWithoutASlideStep_ = 0;

    bool informationShown_ = false;
    bool authorShown_ = false;
    TSessionTally tally_;
    int events_ = 0;
    std::deque<std::string> trail_;
    std::optional<TSessionFailure> failure_;
};

TRandomSession::TRandomSession(std::uint64_t seed)
    : seed_(seed), random_(seed), dialogs_(random_, folder_.Path()) {
    // Surnames vary from click to click, and a seed gives the same ones every time.
    ProcessRandomSource().SetClock([this] {
        return TTimeOfDay{Roll(24), Roll(60), Roll(60), Roll(1000)};
    });
    TTimer::SetTestPeriod(0);
    main_ = std::make_unique<TForm1>();
    information_ = std::make_unique<TForm2>();
    author_ = std::make_unique<TForm3>();
    Form1 = main_.get();
    Form2 = information_.get();
    Form3 = author_.get();
    testing_support::ShowAndWait(*main_);
    startHeight_ = main_->Height();
    disclaimer_ = std::string(information_->Memo1->Lines().Text().View());
    disclaimerShown_ = dynamic_cast<QPlainTextEdit&>(WidgetOf(*information_->Memo1)).toPlainText();
    titlesSeen_ = PlacesOf(*information_);
    session::test::WriteBytes(folder_ / "empty.fam", "");
}

TRandomSession::~TRandomSession() {
    if (held_ != nullptr) {
        // Qt's test input remembers the button; the next session starts with it up.
        QTest::mouseRelease(&HandleOf(*held_), Qt::LeftButton, {}, QPoint(0, 0));
    }
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    author_.reset();
    information_.reset();
    main_.reset();
    TTimer::SetTestPeriod(std::nullopt);
    ProcessRandomSource().SetClock(SystemTimeOfDayUtc);
}

TSessionResult TRandomSession::Run(int events) {
    while (events_ < events && !failure_) {
        Act();
    }
    tally_.Generations = generateClicks_;
    return {events_, tally_, failure_};
}

// One action of the user: a single event, or a click, double click or drag made of several.
void TRandomSession::Act() {
    if (held_ != nullptr) {
        const QPoint at = PointIn(*held_);
        if (Roll(100) < 60) {
            Move(*held_, at);
        } else {
            Release(at);
        }
        return;
    }
    TForm& form = AnyVisibleWindow();
    const QPoint at = PointIn(form);
    const int roll = Roll(100);
    if (roll < 35) {
        Move(form, at);
    } else if (roll < 55) {
        Press(form, at);
        Release(at);
    } else if (roll < 61) {
        Press(form, at);
    } else if (roll < 69) {
        DoubleClick(form, at);
    } else if (roll < 77) {
        Press(form, at);
        for (int moves = 1 + Roll(4); moves > 0; --moves) {
            Move(form, PointIn(form));
        }
        Release(PointIn(form));
    } else if (roll < 93) {
        Key(kKeys[Roll(std::size(kKeys))]);
    } else {
        CloseRequest();
    }
}

TForm& TRandomSession::AnyVisibleWindow() {
    std::vector<TForm*> windows = {main_.get(), main_.get()};
    for (TForm* card : Cards()) {
        if (card->Visible()) {
            windows.push_back(card);
        }
    }
    return *windows[Roll(static_cast<int>(windows.size()))];
}

// Half the time aimed at a control of the window, edges included; otherwise anywhere in it.
QPoint TRandomSession::PointIn(const TForm& form) {
    const QWidget& window = WidgetOf(form);
    std::vector<TRect> targets;
    for (const TGraphicControl* control : form.GraphicControls()) {
        targets.push_back(control->BoundsRect());
    }
    if (&form == main_.get()) {
        targets.push_back(main_->CheckBox4->BoundsRect());
        targets.push_back(main_->Memo1->BoundsRect());
    } else if (&form == information_.get()) {
        targets.push_back(information_->Memo1->BoundsRect());
    }
    if (Roll(2) == 0) {
        const TRect& aim = targets[Roll(static_cast<int>(targets.size()))];
        const int x = aim.Left - kAimMargin + Roll(aim.Width + 2 * kAimMargin);
        const int y = aim.Top - kAimMargin + Roll(aim.Height + 2 * kAimMargin);
        return {std::clamp(x, 0, window.width() - 1), std::clamp(y, 0, window.height() - 1)};
    }
    return {Roll(window.width()), Roll(window.height())};
}

void TRandomSession::Activate(TForm& form) {
    if (QGuiApplication::focusWindow() != &HandleOf(form)) {
        HandleOf(form).requestActivate();
        QApplication::processEvents();
    }
}

// The red picture takes a press when the magenta one above it is hidden; no other control
// reaches into its rectangle.
bool TRandomSession::GenerateTakesPressAt(QPoint at) const {
    return Contains(*main_->Button1, at) && !main_->Image2->Visible();
}

std::string TRandomSession::NameOf(const TForm& form) const {
    return &form == main_.get()          ? "main window"
           : &form == information_.get() ? "information card"
                                         : "author card";
}

std::string At(QPoint at) {
    return std::to_string(at.x()) + "," + std::to_string(at.y());
}

void TRandomSession::Move(TForm& form, QPoint at) {
    if (failure_) {
        return;
    }
    pointer_ = HandleOf(form).mapToGlobal(at);
    QTest::mouseMove(&HandleOf(form), at);
    Observe("move in the " + NameOf(form) + " to " + At(at) + (held_ ? " holding the button" : ""));
}

// Qt delivers a press or release away from the pointer as a move there first, as a window system
// does; making that move an event of its own lets the expectations see its effects.
void TRandomSession::MoveFirst(TForm& form, QPoint at) {
    if (HandleOf(form).mapToGlobal(at) != pointer_) {
        Move(form, at);
    }
}

void TRandomSession::Press(TForm& form, QPoint at) {
    MoveFirst(form, at);
    if (failure_) {
        return;
    }
    Activate(form);
    if (&form == main_.get()) {
        pressTookGenerate_ = GenerateTakesPressAt(at);
        pressInOption_ = Contains(*main_->CheckBox4, at);
    }
    held_ = &form;
    QTest::mousePress(&HandleOf(form), Qt::LeftButton, {}, at);
    Observe("press in the " + NameOf(form) + " at " + At(at));
}

// A press and release inside the red picture is a click on it; inside the option's rectangle it
// toggles the option, as the native check box of the design platform does.
void TRandomSession::Release(QPoint at) {
    if (held_ == nullptr) {
        return;
    }
    MoveFirst(*held_, at);
    if (failure_) {
        return;
    }
    TForm& form = *std::exchange(held_, nullptr);
    if (&form == main_.get()) {
        if (pressTookGenerate_ && Contains(*main_->Button1, at)) {
            ++generateClicks_;
            optionAtLastGenerate_ = main_->CheckBox4->Checked();
        }
        if (pressInOption_ && Contains(*main_->CheckBox4, at)) {
            optionChecked_ = !optionChecked_;
            ++tally_.OptionToggles;
        }
    }
    pressTookGenerate_ = false;
    pressInOption_ = false;
    QTest::mouseRelease(&HandleOf(form), Qt::LeftButton, {}, at);
    Observe("release in the " + NameOf(form) + " at " + At(at));
}

// A double click is a click and then a double click. The pictures and labels have no handler for
// the double click, so the red picture generates once; the check box is a native button, which
// takes the second press as another click, so it toggles twice.
void TRandomSession::DoubleClick(TForm& form, QPoint at) {
    MoveFirst(form, at);
    if (failure_) {
        return;
    }
    Activate(form);
    if (&form == main_.get() && GenerateTakesPressAt(at)) {
        ++generateClicks_;
        optionAtLastGenerate_ = main_->CheckBox4->Checked();
    }
    QTest::mouseDClick(&HandleOf(form), Qt::LeftButton, {}, at);
    Observe("double click in the " + NameOf(form) + " at " + At(at));
}

// Keys go to the active window; with none of the program's windows active the user first clicks
// the main window's title bar.
void TRandomSession::Key(Qt::Key key) {
    if (failure_) {
        return;
    }
    TForm* target = main_.get();
    for (TForm* form : Cards()) {
        if (form->Visible() && QGuiApplication::focusWindow() == &HandleOf(*form)) {
            target = form;
        }
    }
    Activate(*target);
    if (target == main_.get() && key == Qt::Key_Space && main_->CheckBox4->Focused()) {
        optionChecked_ = !optionChecked_;
        ++tally_.OptionToggles;
    }
    QTest::keyClick(&HandleOf(*target), key);
    Observe(KeyName(key) + " to the " + NameOf(*target));
}

// Alt+F4 on a card: the window system's close request, as Qt gets it from a window manager.
void TRandomSession::CloseRequest() {
    if (failure_) {
        return;
    }
    std::vector<TForm*> cards;
    for (TForm* card : Cards()) {
        if (card->Visible()) {
            cards.push_back(card);
        }
    }
    if (cards.empty()) {
        return;
    }
    TForm& card = *cards[Roll(static_cast<int>(cards.size()))];
    Activate(card);
    HandleOf(card).close();
    ++tally_.CloseRequests;
    Observe("close request to the " + NameOf(card));
}

void TRandomSession::Observe(const std::string& event) {
    ++events_;
    trail_.push_back(std::string("#").append(std::to_string(events_)).append(" ").append(event));
    if (trail_.size() > kTrailLength) {
        trail_.pop_front();
    }
    for (auto [card, shown] : {std::pair<TForm*, bool*>(information_.get(), &informationShown_),
                               std::pair<TForm*, bool*>(author_.get(), &authorShown_)}) {
        tally_.CardShows += card->Visible() && !*shown ? 1 : 0;
        *shown = card->Visible();
    }
    const TFinding breach = FindBreach();
    if (!breach) {
        return;
    }
    std::ostringstream details;
    details << "seed " << seed_ << ", event #" << events_ << ": " << breach->Rule << ": "
            << breach->Detail << "\n  the events up to it:";
    for (const std::string& step : trail_) {
        details << "\n    " << step;
    }
    failure_ = TSessionFailure{breach->Rule, details.str()};
}

TFinding TRandomSession::FindBreach() {
    for (TFinding (TRandomSession::*check)() :
         {&TRandomSession::CheckQt, &TRandomSession::CheckCounter,
          &TRandomSession::CheckFilesAndList, &TRandomSession::CheckOption,
          &TRandomSession::CheckCard, &TRandomSession::CheckFocus}) {
        if (TFinding found = (this->*check)()) {
            return found;
        }
    }
    if (TBreach breach = CheckLayout(*main_, startHeight_)) {
        return TBreachFound{"main window layout", *breach};
    }
    if (TBreach breach = CheckToolbar(*main_)) {
        return TBreachFound{"toolbar picture off its places", *breach};
    }
    return std::nullopt;
}

TFinding TRandomSession::CheckQt() {
    if (const std::vector<std::string> caught = warnings_.Take(); !caught.empty()) {
        return TBreachFound{"Qt printed a warning", caught.front()};
    }
    if (drags_.Started) {
        auto* source = qobject_cast<QWidget*>(drags_.Source.data());
        std::string from = source != nullptr ? source->metaObject()->className() : "unknown";
        if (source != nullptr && WidgetOf(*main_->Memo1).isAncestorOf(source)) {
            from = "the list";
        } else if (source != nullptr && WidgetOf(*information_->Memo1).isAncestorOf(source)) {
            from = "the disclaimer";
        }
        return TBreachFound{"a drag started", "from " + from};
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != &WidgetOf(*main_) &&
            window != &WidgetOf(*information_) && window != &WidgetOf(*author_)) {
            return TBreachFound{"a window besides the program's three is up",
                                std::string(window->metaObject()->className()) + " \"" +
                                    window->windowTitle().toStdString() + "\""};
        }
    }
    return std::nullopt;
}

// The counter counts the clicks on the red picture, each of which lists one surname; an open
// puts the file's lines in the list's place.
TFinding TRandomSession::CheckCounter() {
    const std::string counter = Utf8(main_->Label3->Caption());
    const std::string expected = generateClicks_ == 0 ? "00" : std::to_string(generateClicks_);
    if (counter != expected) {
        return TBreachFound{"counter differs from the clicks on the generate picture",
                            "counter " + counter + ", clicks " + expected};
    }
    const int count = generateClicks_;
    generatedNow_ = count != counterSeen_;
    generationsSinceOpen_ += count - counterSeen_;
    counterSeen_ = count;
    return std::nullopt;
}

// Saves write the list as it is; opens show the file as it was; a path that must fail gives one
// message box each, and nothing else does.
TFinding TRandomSession::CheckFilesAndList() {
    const std::string_view list = main_->Memo1->Lines().Text().View();
    int failingPaths = 0;
    const TDialogAnswer* opened = nullptr;
    for (; answersSeen_ < dialogs_.Given.size(); ++answersSeen_) {
        const TDialogAnswer& answer = dialogs_.Given[answersSeen_];
        if (!answer.Path) {
            continue;
        }
        if (answer.Fails) {
            ++failingPaths;
            ++tally_.FailingPaths;
        } else if (answer.Kind == TFileDialogKind::Save) {
            ++tally_.Saves;
            fs::path written = *answer.Path;
            written += ".fam";
            if (session::test::ReadBytes(written) != list) {
                return TBreachFound{"a save did not write the list", written.string()};
            }
        } else {
            ++tally_.Opens;
            opened = &answer;
        }
    }
    // Of several opens in one event the list shows the last.
    if (opened != nullptr) {
        if (list != opened->OpenedBytes) {
            return TBreachFound{"an open did not show the file", opened->Path->string()};
        }
        linesAtLastOpen_ = CountLines(opened->OpenedBytes);
        generationsSinceOpen_ = 0;
    }
    const std::size_t messages = errors_.Shown.size() - messagesSeen_;
    if (messages != static_cast<std::size_t>(failingPaths)) {
        std::string shown;
        for (std::size_t i = messagesSeen_; i < errors_.Shown.size(); ++i) {
            shown += " \"" + errors_.Shown[i].Text + "\"";
        }
        return TBreachFound{"message boxes differ from the failing paths",
                            std::to_string(messages) + " message(s) for " +
                                std::to_string(failingPaths) + " failing path(s):" + shown};
    }
    for (; messagesSeen_ < errors_.Shown.size(); ++messagesSeen_) {
        const testing_support::ShownMessage& message = errors_.Shown[messagesSeen_];
        if (message.Caption != "Смехотвор" ||
            message.Text.find(folder_.Path().string()) == std::string::npos) {
            return TBreachFound{"a message box does not name the failing path",
                                message.Caption + ": " + message.Text};
        }
    }
    if (opened != nullptr && !main_->Image1->Visible()) {
        return TBreachFound{"an open left the window collapsed", std::to_string(main_->Height())};
    }
    const int lines = CountLines(list);
    if (lines != linesAtLastOpen_ + generationsSinceOpen_) {
        return TBreachFound{"list lines differ from the generations since the last open",
                            std::to_string(lines) + " lines, " + std::to_string(linesAtLastOpen_) +
                                " opened and " + std::to_string(generationsSinceOpen_) +
                                " generated"};
    }
    if (generatedNow_) {
        const std::string_view listed = LastLine(list);
        const std::string_view shown = main_->Label1->Caption().View();
        if (!shown.starts_with(listed) || (shown == listed) == optionAtLastGenerate_) {
            return TBreachFound{"the surname shown and the one listed disagree",
                                "shown \"" + ToUtf8(shown) + "\", listed \"" + ToUtf8(listed) +
                                    "\", first-name option " +
                                    (optionAtLastGenerate_ ? "on" : "off")};
        }
    }
    return std::nullopt;
}

TFinding TRandomSession::CheckOption() {
    if (main_->CheckBox4->Checked() != optionChecked_) {
        return TBreachFound{"the first-name option differs from the clicks and spaces it got",
                            std::string("shown ") + (main_->CheckBox4->Checked() ? "on" : "off")};
    }
    return std::nullopt;
}

TFinding TRandomSession::CheckCard() {
    if (TBreach breach = CheckTitles(*information_)) {
        return TBreachFound{"title slide", *breach};
    }
    const TitlePlaces titles = PlacesOf(*information_);
    eventsWithoutASlideStep_ =
        SlideRuns(*information_) && titles == titlesSeen_ ? eventsWithoutASlideStep_ + 1 : 0;
    titlesSeen_ = titles;
    if (eventsWithoutASlideStep_ > kMostEventsWithoutASlideStep) {
        return TBreachFound{"the title slide stands while its timers run",
                            testing::PrintToString(titles)};
    }
    const auto& shown = dynamic_cast<QPlainTextEdit&>(WidgetOf(*information_->Memo1));
    if (information_->Memo1->Lines().Text().View() != disclaimer_ ||
        shown.toPlainText() != disclaimerShown_) {
        return TBreachFound{"the disclaimer changed", shown.toPlainText().left(80).toStdString()};
    }
    return std::nullopt;
}

// The active window's keyboard focus lies on a control that takes it: the option or the list in
// the main window, the disclaimer in the information card, nothing in the author card.
TFinding TRandomSession::CheckFocus() {
    const QWindow* active = QGuiApplication::focusWindow();
    const QWidget* focused = QApplication::focusWidget();
    auto holds = [&](const TWinControl& control) { return focused == &WidgetOf(control); };
    bool right = true;
    if (active == &HandleOf(*main_)) {
        right = holds(*main_->CheckBox4) || holds(*main_->Memo1);
    } else if (active == &HandleOf(*information_) && information_->Visible()) {
        right = holds(*information_->Memo1);
    } else if (active == &HandleOf(*author_) && author_->Visible()) {
        right = focused == nullptr || focused == &WidgetOf(*author_);
    }
    if (!right) {
        return TBreachFound{"the focus is off the controls that take it",
                            focused != nullptr ? focused->metaObject()->className() : "nothing"};
    }
    return std::nullopt;
}

} // namespace

TSessionTally& TSessionTally::operator+=(const TSessionTally& other) {
    Generations += other.Generations;
    OptionToggles += other.OptionToggles;
    Saves += other.Saves;
    Opens += other.Opens;
    FailingPaths += other.FailingPaths;
    CardShows += other.CardShows;
    CloseRequests += other.CloseRequests;
    return *this;
}

TSessionResult RunRandomSession(std::uint64_t seed, int events) {
    TRandomSession session(seed);
    return session.Run(events);
}
