#pragma once

// The program information card: three copies of the title slide together, first sideways and then
// upwards, into one title above a disclaimer; a red "О'кей" label hides the card again.

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timers.h"

class TForm2 : public vcl::TForm {
public:
    TForm2();

    vcl::TLabel* Label1 = nullptr; // title copy that slides in from the left
    vcl::TLabel* Label2 = nullptr; // title copy that never leaves the card; rises to Label1
    vcl::TLabel* Label3 = nullptr; // title copy from the right: slides in, then rises to Label1
    vcl::TTimer* Timer1 = nullptr; // the sideways slide of Label1 and Label3
    vcl::TTimer* Timer2 = nullptr; // Label2's rise
    vcl::TLabel* Label8 = nullptr; // the red "О'кей" that hides the card
    vcl::TTimer* Timer3 = nullptr; // Label3's rise
    vcl::TMemo* Memo1 = nullptr;   // the disclaimer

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
