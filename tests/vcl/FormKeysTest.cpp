// A form's keys as the X server delivers them: with the key's place (its keycode) and the server's
// time. A held key acts once even when Qt does not flag its repeats, which it misses on a loaded
// machine; a letter key is matched by its place under a layout without Latin letters.

#include "support/WindowTesting.h"
#include "vcl/Design.h"

#include <QKeyEvent>
#include <gtest/gtest.h>
#include <vector>

using namespace vcl;

namespace {

class TCountingForm : public TForm {
public:
    TCountingForm();
    void Count(TObject*) { ++runs; }
    TImage* Picture = nullptr;
    int runs = 0;
};

const TComponentDesign<TCountingForm> kCountingComponents[] = {
    TImageDesign{.Field = &TCountingForm::Picture,
                 .Name = "Picture",
                 .Control = {.Bounds = {0, 0, 41, 41}},
                 .Picture = "Red"},
};
const TActionDesign<TCountingForm> kCountingActions[] = {
    {.Name = "Count",
     .Keys = {"Ctrl+T", "Return"},
     .Controls = {{{.Control = &TCountingForm::Picture,
                    .OnExecute = &TCountingForm::Count,
                    .AccessibleName = "Счёт"_ansi}}}},
};

TCountingForm::TCountingForm() {
    LoadDesign(*this, TFormDesign<TCountingForm>{.Caption = "Keys"_ansi,
                                                 .ClientWidth = 100,
                                                 .ClientHeight = 50,
                                                 .Components = kCountingComponents,
                                                 .Actions = kCountingActions});
}

// The X keycodes of the places of T and Return, and of K.
constexpr quint32 kPlaceOfT = 28;
constexpr quint32 kPlaceOfReturn = 36;
constexpr quint32 kPlaceOfK = 45;

struct ServerKey {
    QEvent::Type Type;
    quint32 Keycode;
    // The server's time in milliseconds.
    quint64 Time;
    bool FlaggedByQt = false;
};

void Deliver(QWidget& window, int key, Qt::KeyboardModifiers modifiers, const QString& text,
             const ServerKey& server) {
    QKeyEvent event(server.Type, key, modifiers, server.Keycode, 0, 0, text, server.FlaggedByQt);
    event.setTimestamp(server.Time);
    QApplication::sendEvent(window.focusWidget() != nullptr ? window.focusWidget() : &window,
                            &event);
}

struct HeldKeyCase {
    const char* Case;
    std::vector<ServerKey> Keys;
    int Runs;
};

constexpr auto Press = QEvent::KeyPress;
constexpr auto Release = QEvent::KeyRelease;

const HeldKeyCase kHeldKeys[] = {
    {"HeldWithItsRepeatsUnflagged",
     {{Press, kPlaceOfReturn, 1000},
      {Release, kPlaceOfReturn, 1500},
      {Press, kPlaceOfReturn, 1500},
      {Release, kPlaceOfReturn, 1533},
      {Press, kPlaceOfReturn, 1533},
      {Release, kPlaceOfReturn, 1580}},
     1},
    {"HeldWithItsRepeatsFlagged",
     {{Press, kPlaceOfReturn, 1000},
      {Release, kPlaceOfReturn, 1500, true},
      {Press, kPlaceOfReturn, 1500, true},
      {Release, kPlaceOfReturn, 1580}},
     1},
    {"PressedAgainAMillisecondAfterItsRelease",
     {{Press, kPlaceOfReturn, 1000},
      {Release, kPlaceOfReturn, 1040},
      {Press, kPlaceOfReturn, 1041},
      {Release, kPlaceOfReturn, 1080}},
     2},
    {"AnotherKeyPressedAsOneIsReleased",
     {{Press, kPlaceOfT, 1000},
      {Release, kPlaceOfT, 1040},
      {Press, kPlaceOfReturn, 1040},
      {Release, kPlaceOfReturn, 1080}},
     2},
};

class HeldKeyTest : public testing::TestWithParam<HeldKeyCase> {};

TEST_P(HeldKeyTest, ActsOncePerPressOfThePerson) {
    testing_support::RecordingErrorDisplay errors;
    TCountingForm form;
    testing_support::ShowAndWait(form);
    for (const ServerKey& key : GetParam().Keys) {
        if (key.Keycode == kPlaceOfT) {
            Deliver(WidgetOf(form), Qt::Key_T, Qt::ControlModifier, "\x14", key);
        } else {
            Deliver(WidgetOf(form), Qt::Key_Return, Qt::NoModifier, "\r", key);
        }
    }
    EXPECT_EQ(form.runs, GetParam().Runs);
    EXPECT_TRUE(errors.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(EverySequence, HeldKeyTest, testing::ValuesIn(kHeldKeys),
                         [](const auto& info) { return std::string(info.param.Case); });

struct LayoutCase {
    const char* Case;
    // What the layout gives at the place, as Qt reads it.
    int Key;
    quint32 Keycode;
    Qt::KeyboardModifiers Modifiers;
    bool Runs;
};

const LayoutCase kLayouts[] = {
    {"UsLayout", Qt::Key_T, kPlaceOfT, Qt::ControlModifier, true},
    {"RussianLayout", 0x0415 /* Е */, kPlaceOfT, Qt::ControlModifier, true},
    {"GreekLayout", 0x03a4 /* Τ */, kPlaceOfT, Qt::ControlModifier, true},
    {"RussianLayoutWithShift", 0x0415, kPlaceOfT, Qt::ControlModifier | Qt::ShiftModifier, false},
    {"RussianLayoutWithoutCtrl", 0x0415, kPlaceOfT, Qt::NoModifier, false},
    // A Latin layout keeps its letters where it puts them (Dvorak: T where US has K, Y where US
    // has T).
    {"DvoraksT", Qt::Key_T, kPlaceOfK, Qt::ControlModifier, true},
    {"DvoraksYAtThePlaceOfT", Qt::Key_Y, kPlaceOfT, Qt::ControlModifier, false},
    // A sign at a letter's place is no letter.
    {"SignAtThePlaceOfT", Qt::Key_Apostrophe, kPlaceOfT, Qt::ControlModifier, false},
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, ALetterKeyIsMatchedByItsPlaceWhereTheLayoutHasNoLatinLetter) {
    testing_support::RecordingErrorDisplay errors;
    TCountingForm form;
    testing_support::ShowAndWait(form);
    const LayoutCase& c = GetParam();
    for (const QEvent::Type type : {Press, Release}) {
        Deliver(WidgetOf(form), c.Key, c.Modifiers, {}, {type, c.Keycode, 0});
    }
    EXPECT_EQ(form.runs, c.Runs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, LayoutTest, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.Case); });

} // namespace
