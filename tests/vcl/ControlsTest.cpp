#include "support/WindowTesting.h"
#include "vcl/Design.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// A hand picture beside two check boxes, to see which cursor a check box shows once the pointer
// has crossed the picture.
class TCursorForm : public TForm {
public:
    TCursorForm();
    TImage* Hand = nullptr;
    TCheckBox* Reset = nullptr;
    TCheckBox* Plain = nullptr;
};

const TComponentDesign<TCursorForm> kCursorComponents[] = {
    TImageDesign{.Field = &TCursorForm::Hand,
                 .Name = "Hand",
                 .Control = {.Bounds = {0, 0, 41, 41}, .Cursor = crHandPoint},
                 .Picture = "Red"},
    TCheckBoxDesign{.Field = &TCursorForm::Reset,
                    .Name = "Reset",
                    .Control = {.Bounds = {50, 0, 100, 20}, .Cursor = crHandPoint},
                    .Caption = "Сброшенный"_ansi},
    TCheckBoxDesign{.Field = &TCursorForm::Plain,
                    .Name = "Plain",
                    .Control = {.Bounds = {50, 25, 100, 20}},
                    .Caption = "Простой"_ansi},
};

TCursorForm::TCursorForm() {
    LoadDesign(*this, TFormDesign<TCursorForm>{.Caption = "Cursors"_ansi,
                                               .ClientWidth = 160,
                                               .ClientHeight = 50,
                                               .Components = kCursorComponents});
}

} // namespace

TEST(Controls, AWindowedControlWithTheDefaultCursorShowsTheArrowWhereverThePointerWas) {
    TCursorForm form;
    testing_support::ShowAndWait(form);
    form.Reset->SetCursor(crDefault);
    testing_support::MoveTo(WidgetOf(form), 20, 20);
    ASSERT_EQ(WidgetOf(form).cursor().shape(), Qt::PointingHandCursor);
    for (TCheckBox* box : {form.Reset, form.Plain}) {
        testing_support::MoveTo(WidgetOf(form), box->Left() + 5, box->Top() + 5);
        EXPECT_EQ(WidgetOf(*box).cursor().shape(), Qt::ArrowCursor) << box->Name();
    }
    form.Reset->SetCursor(crHandPoint);
    EXPECT_EQ(WidgetOf(*form.Reset).cursor().shape(), Qt::PointingHandCursor);
}

// A system colour the standard scheme lacks paints as black, as the design platform shows one,
// rather than failing inside paint code, where no handler's error guard is.
TEST(Controls, ASystemColourTheSchemeLacksPaintsBlack) {
    testing_support::RecordingErrorDisplay errors;
    constexpr TColor unknown = clSystemColor | 99;
    TForm form;
    form.SetClientSize(60, 30);
    form.SetColor(unknown);
    TLabel* label = form.Create<TLabel>();
    label->SetFontColor(unknown);
    label->SetCaption("Метка"_ansi);
    testing_support::ShowAndWait(form);
    EXPECT_EQ(testing_support::ColorAt(WidgetOf(form), 55, 25).name(), "#000000");
    EXPECT_TRUE(errors.Shown.empty());
}
