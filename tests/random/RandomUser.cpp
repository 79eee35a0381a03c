#include "RandomSessionDetail.h"
#include "ServerInput.h"
#include "windows/Unit1Layout.h"
#include "windows/Unit2Layout.h"
#include "windows/Unit3Layout.h"

#include <QApplication>
#include <QKeySequence>
#include <algorithm>
#include <utility>

using namespace vcl;

namespace random_input {

namespace {

// How far outside a control's rectangle a point aimed at it may fall, to hit its edges.
constexpr int kAimMargin = 3;

// Tab and Space as the native controls take them, the keypad's Enter, and every key of the three
// windows' commands.
const std::vector<TKeyStroke>& Keys() {
    static const std::vector<TKeyStroke> keys = [] {
        std::vector<TKeyStroke> all{
            {"Tab", QKeyCombination(Qt::Key_Tab)},
            {"Space", QKeyCombination(Qt::Key_Space)},
            {"keypad Enter", QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), "Return"}};
        const auto add = [&all](const auto& design) {
            for (const auto& action : design.Actions) {
                for (std::string_view key : action.Keys) {
                    const std::string name(key);
                    if (!key.empty() && std::none_of(all.begin(), all.end(), [&](const auto& k) {
                            return k.Name == name;
                        })) {
                        all.push_back({name,
                                       QKeySequence::fromString(QString::fromStdString(name),
                                                                QKeySequence::PortableText)[0],
                                       name});
                    }
                }
            }
        };
        add(Form1Layout());
        add(Form2Layout());
        add(Form3Layout());
        return all;
    }();
    return keys;
}

// The name of the command `key` runs on the form with this design, or empty.
template <class Form>
std::string_view CommandOf(const vcl::TFormDesign<Form>& design, const std::string& key) {
    for (const auto& action : design.Actions) {
        if (std::find(action.Keys.begin(), action.Keys.end(), key) != action.Keys.end()) {
            return action.Name;
        }
    }
    return {};
}

std::string At(QPoint at) {
    return std::to_string(at.x()) + "," + std::to_string(at.y());
}

} // namespace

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
        Key(Keys()[Roll(static_cast<int>(Keys().size()))]);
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

// Half the time aimed at a control of the window, edges included; otherwise anywhere in it. Never
// the top-left corner itself: QTest takes that null point for the window's centre.
QPoint TRandomSession::PointIn(const TForm& form) {
    const QPoint at = AnyPointIn(form);
    return at.isNull() ? QPoint(1, 0) : at;
}

QPoint TRandomSession::AnyPointIn(const TForm& form) {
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

// On a real X server the window manager activates the window in its own time, and a key must not
// go to a window before the keyboard does; offscreen it is at once. A window that a person clicks
// has the keyboard before it sees the press, since the window manager takes the press first.
void TRandomSession::Activate(TForm& form) {
    if (QGuiApplication::focusWindow() != HandleOf(form)) {
        HandleOf(form)->requestActivate();
        QApplication::processEvents();
        // Whether it came or not, what follows reads the focus as it is.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                return QGuiApplication::focusWindow() == HandleOf(form) &&
                       QtAndTheServerAgreeWhereTheKeyboardIs();
            },
            1000));
    }
    WaitForTheKeyboardToSettle();
}

// On a real X server the window manager moves the keyboard in its own time: to a card that
// appears, back to the window it came from when it goes (which the program asks for), to the window
// a press activates; under load well after the event that set it off, and sometimes in two steps.
// A key goes where the keyboard is, whatever window it was aimed at, and a press whose window loses
// the keyboard before the release is no click for the check box. A user sees a window come, go or
// light up before acting on it, so the random user waits until the keyboard has stayed where it is
// for a moment, where the server put it, and every card shown is on the screen: the window manager
// may take a while to put a card up. Offscreen it moves at once.
void TRandomSession::WaitForTheKeyboardToSettle() {
    constexpr qint64 kSettledMs = 100;
    constexpr int kLongestWaitMs = 1500;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return;
    }
    QElapsedTimer waited;
    waited.start();
    const auto onTheScreen = [cards = Cards()] {
        return std::all_of(cards.begin(), cards.end(), [](const TForm* card) {
            return !card->Visible() || HandleOf(*card)->isExposed();
        });
    };
    while ((sinceKeyboardMoved_.elapsed() < kSettledMs ||
            !QtAndTheServerAgreeWhereTheKeyboardIs() || !onTheScreen()) &&
           waited.elapsed() < kLongestWaitMs) {
        QTest::qWait(5);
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

void TRandomSession::Move(TForm& form, QPoint at) {
    if (failure_) {
        return;
    }
    pointer_ = HandleOf(form)->mapToGlobal(at);
    QTest::mouseMove(HandleOf(form), at);
    Observe("move in the " + NameOf(form) + " to " + At(at) + (held_ ? " holding the button" : ""));
}

// Qt delivers a press or release away from the pointer as a move there first, as a window system
// does; making that move an event of its own lets the expectations see its effects.
void TRandomSession::MoveFirst(TForm& form, QPoint at) {
    if (HandleOf(form)->mapToGlobal(at) != pointer_) {
        Move(form, at);
    }
}

void TRandomSession::Press(TForm& form, QPoint at) {
    MoveFirst(form, at);
    if (failure_) {
        return;
    }
    WaitForTheKeyboardToSettle();
    CatchUpWithTheServerTime(*HandleOf(form));
    Activate(form);
    if (&form == main_.get()) {
        pressTookGenerate_ = GenerateTakesPressAt(at);
        pressInOption_ = Contains(*main_->CheckBox4, at);
    }
    mainKeyboardLossesAtPress_ = mainKeyboardLosses_;
    held_ = &form;
    QTest::mousePress(HandleOf(form), Qt::LeftButton, {}, at);
    Observe("press in the " + NameOf(form) + " at " + At(at));
}

// A press and release inside the red picture is a click on it; inside the option's rectangle it
// toggles the option, as the native check box of the design platform does, unless the keyboard left
// the window in between: the check box lets a press go when it loses the focus.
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
        if (pressInOption_ && Contains(*main_->CheckBox4, at) &&
            mainKeyboardLosses_ == mainKeyboardLossesAtPress_) {
            optionChecked_ = !optionChecked_;
            ++tally_.OptionToggles;
        }
    }
    pressTookGenerate_ = false;
    pressInOption_ = false;
    CatchUpWithTheServerTime(*HandleOf(form));
    QTest::mouseRelease(HandleOf(form), Qt::LeftButton, {}, at);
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
    WaitForTheKeyboardToSettle();
    CatchUpWithTheServerTime(*HandleOf(form));
    Activate(form);
    if (&form == main_.get() && GenerateTakesPressAt(at)) {
        ++generateClicks_;
        optionAtLastGenerate_ = main_->CheckBox4->Checked();
    }
    QTest::mouseDClick(HandleOf(form), Qt::LeftButton, {}, at);
    Observe("double click in the " + NameOf(form) + " at " + At(at));
}

// Keys go to the active window; with none of the program's windows active the user first clicks
// the main window's title bar. What a key must do there is what its command in the window's design
// does; a card passes the main window's keys that are not its own on to the main window. The other
// commands show what they did in the windows themselves.
void TRandomSession::Key(const TKeyStroke& key) {
    if (failure_) {
        return;
    }
    WaitForTheKeyboardToSettle();
    // The keyboard may still move while the main window is activated: to a card that has just come
    // on the screen, say. The key then goes to that card.
    TForm* target = main_.get();
    for (int tries = 0; tries < 3; ++tries) {
        target = main_.get();
        for (TForm* form : Cards()) {
            if (form->Visible() && QGuiApplication::focusWindow() == HandleOf(*form)) {
                target = form;
            }
        }
        CatchUpWithTheServerTime(*HandleOf(*target));
        Activate(*target);
        if (QGuiApplication::focusWindow() == HandleOf(*target)) {
            break;
        }
    }
    std::string_view command = target == information_.get()
                                   ? CommandOf(Form2Layout(), key.DesignName)
                               : target == author_.get() ? CommandOf(Form3Layout(), key.DesignName)
                                                         : std::string_view();
    if (command.empty()) {
        command = CommandOf(Form1Layout(), key.DesignName);
    }
    if (target == main_.get() && key.Key.key() == Qt::Key_Space && command.empty() &&
        main_->CheckBox4->Focused()) {
        optionChecked_ = !optionChecked_;
        ++tally_.OptionToggles;
    }
    if (command == "Generate") {
        ++generateClicks_;
        optionAtLastGenerate_ = main_->CheckBox4->Checked();
    } else if (command == "Close") {
        ++tally_.CloseRequests;
    }
    QTest::keyClick(HandleOf(*target), key.Key.key(), key.Key.keyboardModifiers());
    Observe(key.Name + " to the " + NameOf(*target));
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
    WaitForTheKeyboardToSettle();
    CatchUpWithTheServerTime(*HandleOf(card));
    Activate(card);
    CatchUpWithTheServerTime(*HandleOf(card));
    HandleOf(card)->close();
    ++tally_.CloseRequests;
    Observe("close request to the " + NameOf(card));
}

} // namespace random_input
