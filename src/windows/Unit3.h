#pragma once

// The about-author card: a portrait, the author's name, e-mail and web page, and a red "О'кей"
// label that hides the card.

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TForm3 : public vcl::TForm {
public:
    TForm3();

    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;

    void Label3MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FormMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Label3Click(vcl::TObject* Sender);
};

extern TForm3* Form3;
