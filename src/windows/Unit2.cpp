#include "Unit2.h"

#include "Unit2Layout.h"

using namespace vcl;

TForm2* Form2 = nullptr;

namespace {
constexpr int kStep = 2;
} // namespace

TForm2::TForm2() {
    LoadDesign(*this, Form2Layout());
}

// Every show of the hidden card plays the slide from the start, whatever an earlier show left.
void TForm2::FormShow(TObject*) {
    PutTitlesAtStart();
    Timer1->SetEnabled(true);
}

// A hidden card does not animate: the slide stops with the card, however it was hidden.
void TForm2::FormHide(TObject*) {
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
    Timer3->SetEnabled(false);
}

void TForm2::Timer1Timer(TObject*) {
    Label1->SetLeft(Label1->Left() + kStep);
    Label3->SetLeft(Label3->Left() - kStep);
    if (Label3->Left() == Label2->Left()) {
        Timer1->SetEnabled(false);
        Timer2->SetEnabled(true);
        Timer3->SetEnabled(true);
    }
}

void TForm2::Timer2Timer(TObject*) {
    Label2->SetTop(Label2->Top() - kStep);
    if (Label2->Top() == Label1->Top()) {
        Timer2->SetEnabled(false);
    }
}

void TForm2::Timer3Timer(TObject*) {
    Label3->SetTop(Label3->Top() - kStep);
    if (Label3->Top() == Label1->Top()) {
        Timer3->SetEnabled(false);
    }
}

void TForm2::Label8MouseMove(TObject*, TShiftState, int, int) {
    Label8->SetFontColor(clLime);
}

void TForm2::FormMouseMove(TObject*, TShiftState, int, int) {
    Label8->SetFontColor(clRed);
}

void TForm2::Label8Click(TObject*) {
    Hide();
    PutTitlesAtStart();
}

// Each label goes back top first, then left.
void TForm2::PutTitlesAtStart() {
    for (const TTitleStart& start : kTitleStarts) {
        TLabel* title = this->*start.Title;
        title->SetTop(start.Top);
        title->SetLeft(start.Left);
    }
}
