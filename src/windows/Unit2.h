#pragma once

// The program information card: three copies of the title slide together, first sideways and then
// upwards, into one title above a disclaimer; a red "О'кей" label hides the card again.

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timers.h"

class TForm2 : public vcl::TForm {
public:
    TForm2();

    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TTimer* Timer1 = nullptr;
    vcl::TTimer* Timer2 = nullptr;
    vcl::TLabel* Label8 = nullptr;
    vcl::TTimer* Timer3 = nullptr;
    vcl::TMemo* Memo1 = nullptr;

    void FormShow(vcl::TObject* Sender);
    void FormHide(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void Timer2Timer(vcl::TObject* Sender);
    void Timer3Timer(vcl::TObject* Sender);
    void Label8MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FormMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Label8Click(vcl::TObject* Sender);

private:
    void PutTitlesAtStart();
};

extern TForm2* Form2;
