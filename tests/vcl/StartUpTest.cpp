#include "vcl/StartUp.h"

#include "vcl/Design.h"
#include "vcl/ExtCtrls.h"

#include <gtest/gtest.h>
#include <string>

using namespace vcl;

namespace {

// A window whose design names a picture the program does not have.
class TBrokenForm : public TForm {
public:
    TBrokenForm();
    TImage* Image1 = nullptr;
};

const TComponentDesign<TBrokenForm> kBrokenComponents[] = {
    TImageDesign{.Field = &TBrokenForm::Image1,
                 .Name = "Image1",
                 .Control = {.Bounds = {0, 0, 10, 10}},
                 .Picture = "NoSuchPicture",
                 .AccessibleName = "Картинка"_ansi},
};
const TFormDesign<TBrokenForm> kBrokenForm{.Caption = "Broken"_ansi,
                                           .ClientWidth = 10,
                                           .ClientHeight = 10,
                                           .Components = kBrokenComponents};

TBrokenForm::TBrokenForm() {
    LoadDesign(*this, kBrokenForm);
}

// A fault in the design data shows at start-up, before any window could show it: the program says
// what is wrong on its error stream and ends with a code that says it failed.
TEST(StartUpTest, DesignFaultIsWrittenToTheErrorStreamAndEndsTheProgramWithCode1) {
    TBrokenForm* form = nullptr;
    testing::internal::CaptureStderr();
    const int code = RunProgram("Смехотвор"_ansi, [&] { Application->CreateForm(form); });
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(written, "Смехотвор cannot start: the program has no picture named NoSuchPicture\n");
}

} // namespace
