#pragma once

// The session's inner workings, shared by its two halves: RandomUser.cpp sends the user's input and
// notes what it must do, SessionChecks.cpp checks the windows after every event.

#include "DragWatch.h"
#include "QtWarningTrap.h"
#include "RandomDialogs.h"
#include "RandomSession.h"
#include "cards/TitleSlide.h"
#include "support/TemporaryFolder.h"
#include "support/WindowTesting.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

#include <QElapsedTimer>
#include <QObject>
#include <QWindow>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace random_input {

// The form's native window; none for a card that has never been shown.
inline QWindow* HandleOf(const vcl::TForm& form) {
    return vcl::WidgetOf(form).windowHandle();
}

inline bool Contains(const vcl::TControl& control, QPoint at) {
    return control.BoundsRect().Contains(at.x(), at.y());
}

inline std::string Utf8(const vcl::AnsiString& text) {
    return vcl::ToUtf8(text.View());
}

// A key with its modifiers, by the name the trail shows, and the name of the key it is in the
// windows' design (the keypad's Enter is Return there).
struct TKeyStroke {
    std::string Name;
    QKeyCombination Key;
    std::string DesignName = Name;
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
    void Move(vcl::TForm& form, QPoint at);
    void MoveFirst(vcl::TForm& form, QPoint at);
    void Press(vcl::TForm& form, QPoint at);
    void Release(QPoint at);
    void DoubleClick(vcl::TForm& form, QPoint at);
    void Key(const TKeyStroke& key);
    void CloseRequest();

    int Roll(int below) { return std::uniform_int_distribution(0, below - 1)(random_); }
    std::array<vcl::TForm*, 2> Cards() const { return {information_.get(), author_.get()}; }
    vcl::TForm& AnyVisibleWindow();
    QPoint PointIn(const vcl::TForm& form);
    QPoint AnyPointIn(const vcl::TForm& form);
    // The window manager activates a window the user clicks.
    void Activate(vcl::TForm& form);
    bool GenerateTakesPressAt(QPoint at) const;
    std::string NameOf(const vcl::TForm& form) const;

    // After every event.
    void Observe(const std::string& event);
    void WaitForTheKeyboardToSettle();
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
    testing_support::TemporaryFolder folder_;
    testing_support::RecordingErrorDisplay errors_;
    TRandomDialogs dialogs_;
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<TForm2> information_;
    std::unique_ptr<TForm3> author_;

    int startHeight_ = 0;
    std::string disclaimer_;
    std::optional<QString> disclaimerShown_;

    // What the user did, as far as the windows' own state at each press tells.
    QPoint pointer_{-1, -1}; // on the screen
    vcl::TForm* held_ = nullptr;
    bool pressTookGenerate_ = false;
    bool pressInOption_ = false;
    // Where the keyboard is, when it last moved, and how often it left the main window.
    QWindow* keyboardWindow_ = nullptr;
    int mainKeyboardLosses_ = 0;
    int mainKeyboardLossesAtPress_ = 0;
    QElapsedTimer sinceKeyboardMoved_;
    QObject keyboardWatch_;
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

} // namespace random_input
