#pragma once

// The about-author card: a portrait, the author's name, e-mail and web page, and a red "О'кей"
// label that hides the card.

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TForm3 : public vcl::TForm {
public:
    TForm3();

    vcl::TImage* Image1 = nullptr; // the author's portrait
    vcl::TLabel* Label1 = nullptr; // the author's name
    vcl::TLabel* Label2 = nullptr; // the author's e-mail
    vcl::TLabel* Label3 = nullptr; // the red "О'кей" that hides the card
    vcl::TLabel* Label4 = nullptr; // the author's web page

    void Label3MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FormMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Label3Click(vcl::TObject* Sender);
};

extern TForm3* Form3;
