/*
 * Builds small forms from design tables and drives them with simulated mouse and key events to
 * check what LoadDesign makes of the tables. Each table row ties a control to a field of its form,
 * and each action row ties handlers, keys or closing to a command. The handlers only count, record
 * or throw, so a test sends input and then reads the form's fields or the errors caught by
 * RecordingErrorDisplay. Forms with a valid design load it in their constructor; TKeyForm is left
 * bare so that one parameterised test can load a different faulty design into it each time.
 */
#include "vcl/Design.h"

#include "support/WindowTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

using namespace vcl;

namespace {

// Two pictures on top of one another, a label over them, and a frame, to see which control takes
// the pointer.
class TStackForm : public TForm {
public:
    // The picture name is a parameter so that a test can build the same form with a name that does
    // not exist.
    explicit TStackForm(std::string_view lowerPicture = "Red");
    void LowerClick(TObject*) { ++lowerClicks; }
    void UpperMove(TObject*, TShiftState, int x, int y) { upperMoves.emplace_back(x, y); }
    void FormMove(TObject*, TShiftState, int, int) { ++formMoves; }
    // What is thrown here has no full stop, while the text expected on the error display has one.
    void ThrowingClick(TObject*) { throw std::runtime_error("broken handler"); }

    // Null until LoadDesign fills it through the .Field of its row, so the tests may use these
    // four pointers only after construction.
    TImage* Lower = nullptr;
    TImage* Upper = nullptr;
    TLabel* Caption1 = nullptr;
    TBevel* Frame = nullptr;
    int lowerClicks = 0;
    int formMoves = 0;
    // Positions are relative to Upper's own corner, not to the window.
    std::vector<std::pair<int, int>> upperMoves;
};

// Row order matters: Upper comes after Lower and so lies on top where they overlap, from 30 to 50
// both ways. The label's designed 5 by 5 is too small for its caption, which lets the tests see it
// grow.
std::vector<TComponentDesign<TStackForm>> StackComponents(std::string_view lowerPicture) {
    return {
        TImageDesign{.Field = &TStackForm::Lower,
                     .Name = "Lower",
                     .Control = {.Bounds = {10, 10, 41, 41}, .Cursor = crHandPoint},
                     .Picture = lowerPicture,
                     .AccessibleName = "Нижняя"_ansi},
        TImageDesign{.Field = &TStackForm::Upper,
                     .Name = "Upper",
                     .Control = {.Bounds = {30, 30, 41, 41}, .OnMouseMove = &TStackForm::UpperMove},
                     .Picture = "Green"},
        TLabelDesign{.Field = &TStackForm::Caption1,
                     .Name = "Caption1",
                     .Control = {.Bounds = {100, 10, 5, 5}},
                     .Caption = "Подпись"_ansi},
        TBevelDesign{.Field = &TStackForm::Frame,
                     .Name = "Frame",
                     .Control = {.Bounds = {100, 60, 80, 30}},
                     .Shape = bsFrame,
                     .Style = bsRaised},
    };
}

// Upper is in neither command, so a click on it runs nothing. Caption1 runs the throwing handler,
// so an error on the display also proves that a click reached the label.
const TActionDesign<TStackForm> kStackActions[] = {
    {.Name = "Lower",
     .Controls = {{{.Control = &TStackForm::Lower, .OnExecute = &TStackForm::LowerClick}}}},
    {.Name = "Throw",
     .Controls = {{{.Control = &TStackForm::Caption1, .OnExecute = &TStackForm::ThrowingClick}}}},
};

TStackForm::TStackForm(std::string_view lowerPicture) {
    // A named local keeps the rows alive through the whole LoadDesign call. They are gone once the
    // constructor returns, so nothing may refer to them afterwards.
    const auto components = StackComponents(lowerPicture);
    LoadDesign(*this, TFormDesign<TStackForm>{.Caption = "Stack"_ansi,
                                              .ClientWidth = 200,
                                              .ClientHeight = 100,
                                              .Color = clBtnText,
                                              .OnMouseMove = &TStackForm::FormMove,
                                              .Components = components,
                                              .Actions = kStackActions});
}

// GoogleTest makes a new fixture for each test, so the counters start at zero and no hidden
// control or changed caption carries over.
class DesignTest : public testing::Test {
protected:
    void SetUp() override { testing_support::ShowAndWait(form); }
    QWidget& Window() { return WidgetOf(form); }
    // Declared before the form, so it is constructed first and destroyed last, and is there for
    // the form's whole life.
    testing_support::RecordingErrorDisplay errors;
    TStackForm form;
};

} // namespace

TEST_F(DesignTest, TheLaterControlTakesThePointerWhereTwoOverlap) {
    // The point 40, 40 lies in both pictures; less Upper's corner at 30, 30 it becomes 10, 10.
    testing_support::MoveTo(Window(), 40, 40);
    // An assertion that stops the test, as the next line reads element 0.
    ASSERT_EQ(form.upperMoves.size(), 1u);
    EXPECT_EQ(form.upperMoves[0], std::pair(10, 10)) << "coordinates are the control's own";
    testing_support::ClickAt(Window(), 40, 40);
    EXPECT_EQ(form.lowerClicks, 0) << "the upper picture has no click handler and swallows it";
    // Lower spans 10 to 50 and Upper starts at 30, so 15, 15 is on Lower alone.
    testing_support::ClickAt(Window(), 15, 15);
    EXPECT_EQ(form.lowerClicks, 1);
    // Lower is a graphic control without a widget of its own, so its hand cursor has to show on
    // the window's widget.
    EXPECT_EQ(Window().cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(DesignTest, OnlyTheBareBackgroundReachesTheFormAndHiddenControlsTakeNothing) {
    testing_support::MoveTo(Window(), 120, 75); // inside the frame
    testing_support::MoveTo(Window(), 105, 15); // on the label
    EXPECT_EQ(form.formMoves, 0);
    // To the right of the frame, which ends before 180, and above it: no control lies here.
    testing_support::MoveTo(Window(), 190, 5);
    EXPECT_EQ(form.formMoves, 1);
    form.Upper->Hide();
    // Inside Upper, which spans 30 to 70, but beyond Lower, which ends at 50. With Upper hidden,
    // only the form is left to take the move.
    testing_support::MoveTo(Window(), 65, 65);
    EXPECT_EQ(form.formMoves, 2);
    EXPECT_TRUE(form.upperMoves.empty());
}

TEST_F(DesignTest, LabelsFitTheirCaptionAndPaintOpaqueInTheWindowColour) {
    EXPECT_GT(form.Caption1->Width(), 5);
    EXPECT_GT(form.Caption1->Height(), 5);
    // Taken before the caption changes, so that the longer one is compared with the fitted width
    // and not with the designed 5.
    const int width = form.Caption1->Width();
    form.Caption1->SetCaption("Подпись подлиннее"_ansi);
    EXPECT_GT(form.Caption1->Width(), width);
    // Left + Width - 1 is the label's last column, so the pixel is its top right corner. Black is
    // the form's clBtnText, which the label's row does not override.
    EXPECT_EQ(testing_support::ColorAt(Window(), form.Caption1->Left() + form.Caption1->Width() - 1,
                                       form.Caption1->Top())
                  .name(),
              "#000000");
}

TEST_F(DesignTest, AnErrorInAHandlerReachesTheErrorDisplayAndTheLoopGoesOn) {
    // The designed bounds end at 104, so this click at 105 finds the label only because it has
    // grown to fit its caption.
    testing_support::ClickAt(Window(), 105, 15);
    // A second click, on Lower, shows that input is still handled after the exception.
    testing_support::ClickAt(Window(), 15, 15);
    ASSERT_EQ(errors.Shown.size(), 1u);
    EXPECT_EQ(errors.Shown[0].Caption, "Смехотвор");
    EXPECT_EQ(errors.Shown[0].Text, "broken handler.");
    EXPECT_EQ(form.lowerClicks, 1);
}

TEST(Design, NamingAPictureTheProgramLacksFailsWhenTheWindowIsCreated) {
    // The constructor itself calls LoadDesign, so the exception comes before any window is shown.
    EXPECT_THROW(TStackForm("NoSuchPicture"), std::logic_error);
}

namespace {
// Has no constructor of its own, so the test can call LoadDesign on it with the design under test.
class TKeyForm : public TForm {
public:
    void PictureClick(TObject*) {}
    TImage* Picture = nullptr;
};

// The row gives no accessible name, so an action that makes the picture clickable has to supply
// one.
const TComponentDesign<TKeyForm> kPicture[] = {
    TImageDesign{.Field = &TKeyForm::Picture, .Name = "Picture", .Picture = "Red"}};
const TActionDesign<TKeyForm> kUnnamedCommand[] = {
    {.Name = "Press",
     .Controls = {{{.Control = &TKeyForm::Picture, .OnExecute = &TKeyForm::PictureClick}}}}};
// Close gives the command something to do, which leaves the key as the only fault.
const TActionDesign<TKeyForm> kUnreadableKey[] = {
    {.Name = "Press", .Keys = {"Ctrl+Nothing"}, .Close = true}};
const TActionDesign<TKeyForm> kNothingToDo[] = {{.Name = "Press", .Keys = {"F2"}}};
// The reverse of the case above: a command takes either controls or Close, and having both is
// refused with the same message as having neither.
const TActionDesign<TKeyForm> kBothToDo[] = {{.Name = "Press",
                                              .Keys = {"F2"},
                                              .Controls = {{{.Control = &TKeyForm::Picture,
                                                             .OnExecute = &TKeyForm::PictureClick,
                                                             .AccessibleName = "Нажать"_ansi}}},
                                              .Close = true}};
// The first command names the picture for screen readers, so the fault reported is the second
// command on it and not a missing name.
const TActionDesign<TKeyForm> kTwoCommandsOnOnePicture[] = {
    {.Name = "Press",
     .Controls = {{{.Control = &TKeyForm::Picture,
                    .OnExecute = &TKeyForm::PictureClick,
                    .AccessibleName = "Нажать"_ansi}}}},
    {.Name = "PressAgain",
     .Controls = {{{.Control = &TKeyForm::Picture, .OnExecute = &TKeyForm::PictureClick}}}}};
const TActionDesign<TKeyForm> kOneKeyTwice[] = {
    {.Name = "Close", .Keys = {"F2"}, .Close = true},
    {.Name = "CloseToo", .Keys = {"F2"}, .Close = true}};
// Spelt differently, one key all the same.
const TActionDesign<TKeyForm> kOneKeyInTwoSpellings[] = {
    {.Name = "Close", .Keys = {"Ctrl+G"}, .Close = true},
    {.Name = "CloseToo", .Keys = {"ctrl+g"}, .Close = true}};
// Return and Enter are read as one key, and the error names it Return.
const TActionDesign<TKeyForm> kOneKeyTwiceInOneCommand[] = {
    {.Name = "Close", .Keys = {"Return", "Enter"}, .Close = true}};

// One faulty design with the error it must cause. Case becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct DesignFault {
    const char* Case;
    TFormDesign<TKeyForm> Design;
    // Part of what the start-up error says.
    const char* Says;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DesignFault& fault, std::ostream* out) {
    *out << fault.Case;
}

const DesignFault kDesignFaults[] = {
    {"UnnamedCommandControl",
     {.Caption = "Keys"_ansi, .Components = kPicture, .Actions = kUnnamedCommand},
     "the clickable control Picture has no name for screen readers"},
    {"UnreadableKey",
     {.Caption = "Keys"_ansi, .Components = {}, .Actions = kUnreadableKey},
     "the program cannot read the key Ctrl+Nothing"},
    {"CommandWithNothingToDo",
     {.Caption = "Keys"_ansi, .Components = {}, .Actions = kNothingToDo},
     "the command Press needs controls with handlers"},
    {"CommandWithControlsAndClose",
     {.Caption = "Keys"_ansi, .Components = kPicture, .Actions = kBothToDo},
     "the command Press needs controls with handlers"},
    {"TwoCommandsOnOnePicture",
     {.Caption = "Keys"_ansi, .Components = kPicture, .Actions = kTwoCommandsOnOnePicture},
     "the control Picture runs two commands"},
    {"OneKeyForTwoCommands",
     {.Caption = "Keys"_ansi, .Components = {}, .Actions = kOneKeyTwice},
     "two commands share the key F2"},
    {"OneKeyInTwoSpellings",
     {.Caption = "Keys"_ansi, .Components = {}, .Actions = kOneKeyInTwoSpellings},
     "two commands share the key Ctrl+G"},
    {"OneKeyTwiceInOneCommand",
     {.Caption = "Keys"_ansi, .Components = {}, .Actions = kOneKeyTwiceInOneCommand},
     "the command Close has the key Return twice"},
};

class DesignFaultTest : public testing::TestWithParam<DesignFault> {};

} // namespace

TEST_P(DesignFaultTest, FailsWhenTheWindowIsCreatedSayingWhy) {
    TKeyForm form;
    // A try block instead of EXPECT_THROW, because the message is checked too. An exception of
    // another type is not caught here and fails the test through GoogleTest.
    try {
        LoadDesign(form, GetParam().Design);
        ADD_FAILURE() << "the window was made";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(GetParam().Says));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFault, DesignFaultTest, testing::ValuesIn(kDesignFaults),
                         [](const testing::TestParamInfo<DesignFault>& info) {
                             return std::string(info.param.Case);
                         });

TEST(Design, ALabelOfAHiddenWindowHasItsCaptionsSizeWheneverAskedAndTakesThePointerThere) {
    testing_support::RecordingErrorDisplay errors;
    TStackForm shown;
    testing_support::ShowAndWait(shown);
    // Not shown until late in the test, so its label has to be measured without a visible window.
    TStackForm hidden;
    EXPECT_EQ(hidden.Caption1->BoundsRect(), shown.Caption1->BoundsRect());

    // The same changes go to both forms, so any difference in the bounds can only come from one
    // being hidden.
    for (TStackForm* form : {&shown, &hidden}) {
        form->Caption1->SetCaption("Подпись подлиннее"_ansi);
        form->Caption1->SetTop(20);
    }
    EXPECT_EQ(hidden.Caption1->BoundsRect(), shown.Caption1->BoundsRect());
    // Equal bounds alone would also pass if both labels had kept their designed 5 by 5.
    EXPECT_GT(hidden.Caption1->Width(), 5);

    hidden.Caption1->SetCaption("Подпись"_ansi);
    testing_support::ShowAndWait(hidden);
    // Read after the caption is short again, so the click aims at the current size. One pixel in
    // from the last column and row, it lies well outside the designed 5 by 5.
    const TRect label = hidden.Caption1->BoundsRect();
    QTest::mouseClick(&WidgetOf(hidden), Qt::LeftButton, {},
                      QPoint(label.Left + label.Width - 2, label.Top + label.Height - 2));
    EXPECT_EQ(errors.Shown.size(), 1u) << "the click at the label's far corner reaches the label";
}

TEST(Design, AControlWithoutAFontOfItsOwnShowsTheFormsNewFont) {
    TForm form;
    TLabel* label = form.Create<TLabel>();
    label->SetCaption("Подпись"_ansi);
    TCheckBox* box = form.Create<TCheckBox>();
    TCheckBox* ownFont = form.Create<TCheckBox>();
    // Setting a font on this box is what makes it keep its own when the form's font changes later.
    ownFont->SetFont({"Arial"_ansi, -11, fsRegular, clWindowText});
    testing_support::ShowAndWait(form);
    const int width = label->Width();
    // Copies, not references, so they still hold the old fonts after the form's font is set.
    const QFont boxFont = WidgetOf(*box).font();
    const QFont keptFont = WidgetOf(*ownFont).font();

    form.SetFont({"Arial"_ansi, -30, fsBold, clWindowText});
    EXPECT_GT(label->Width(), width) << "the label fits the new font";
    EXPECT_NE(WidgetOf(*box).font(), boxFont);
    EXPECT_EQ(WidgetOf(*ownFont).font(), keptFont);
}

namespace {
// Two pictures in one place that show in turn, as one command, and a close command.
class TToggleForm : public TForm {
public:
    TToggleForm();
    // Keeps the sender and not just a count, as both pictures share this handler and the test must
    // tell which of them ran.
    void Click(TObject* sender) { senders.push_back(sender); }
    TImage* First = nullptr;
    TImage* Second = nullptr;
    std::vector<TObject*> senders;
};

// Both pictures have the same bounds, so Second covers First while both are visible.
const TComponentDesign<TToggleForm> kToggleComponents[] = {
    TImageDesign{.Field = &TToggleForm::First,
                 .Name = "First",
                 .Control = {.Bounds = {0, 0, 41, 41}},
                 .Picture = "Red"},
    TImageDesign{.Field = &TToggleForm::Second,
                 .Name = "Second",
                 .Control = {.Bounds = {0, 0, 41, 41}},
                 .Picture = "Green"},
};
// The order of the controls decides which one a key runs: the first visible one in this list, even
// where another covers it on screen.
const TActionDesign<TToggleForm> kToggleActions[] = {
    {.Name = "Toggle",
     .Keys = {"ctrl+t", "F2"},
     .Controls = {{{.Control = &TToggleForm::First,
                    .OnExecute = &TToggleForm::Click,
                    .AccessibleName = "Первая"_ansi},
                   {.Control = &TToggleForm::Second,
                    .OnExecute = &TToggleForm::Click,
                    .AccessibleName = "Вторая"_ansi}}}},
    {.Name = "Close", .Keys = {"Escape"}, .Close = true},
};

TToggleForm::TToggleForm() {
    LoadDesign(*this, TFormDesign<TToggleForm>{.Caption = "Toggle"_ansi,
                                               .ClientWidth = 100,
                                               .ClientHeight = 50,
                                               .Components = kToggleComponents,
                                               .Actions = kToggleActions});
}
} // namespace

TEST(Design, ARowIsOneActionThatAnswersItsKeysInAnySpellingAndRunsItsFirstVisibleControl) {
    testing_support::RecordingErrorDisplay errors;
    TToggleForm form;
    testing_support::ShowAndWait(form);
    TAction* toggle = form.Actions().Find("Toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(form.FindShortCut(*TextToShortCut("Ctrl+T")), toggle);
    EXPECT_EQ(form.FindShortCut(*TextToShortCut("f2")), toggle);
    // The modifiers must match exactly: an extra Shift makes it a different key.
    EXPECT_EQ(form.FindShortCut(*TextToShortCut("Ctrl+Shift+T")), nullptr);
    EXPECT_EQ(toggle->Controls(), (std::vector<TGraphicControl*>{form.First, form.Second}));
    EXPECT_EQ(form.First->Action(), toggle);
    EXPECT_TRUE(toggle->Enabled());

    // Both pictures are visible, so First is the sender. Once it is hidden, F2 falls to Second.
    QTest::keyClick(&WidgetOf(form), Qt::Key_T, Qt::ControlModifier);
    form.First->Hide();
    QTest::keyClick(&WidgetOf(form), Qt::Key_F2);
    EXPECT_EQ(form.senders, (std::vector<TObject*>{form.First, form.Second}))
        << "the first visible control";

    // The last argument marks the event as an auto-repeat. It is built by hand and sent directly,
    // as QTest::keyClick sends a fresh press and release.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&WidgetOf(form), &held);
    EXPECT_EQ(form.senders.size(), 2u) << "a key held down acts once";

    // Comes last, since it closes the form that the earlier steps need open.
    QTest::keyClick(&WidgetOf(form), Qt::Key_Escape);
    EXPECT_FALSE(form.Visible()) << "the close command";
    EXPECT_TRUE(errors.Shown.empty());
}
