#pragma once

// The main window: the generate picture with its hover swap, the counter, the first-name option,
// the surname in large letters, the session list below the fold, and the picture toolbar that
// expands and collapses the window, saves and opens the list and shows the two cards.

#include "generation/SurnameGenerator.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TForm1 : public vcl::TForm {
public:
    TForm1();

    vcl::TBevel* Bevel2 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TCheckBox* CheckBox4 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TImage* Button1 = nullptr;
    vcl::TImage* Image2 = nullptr;
    vcl::TImage* Image3 = nullptr;
    vcl::TImage* Image4 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TImage* Image5 = nullptr;
    vcl::TOpenDialog* OpenDialog1 = nullptr;
    vcl::TSaveDialog* SaveDialog1 = nullptr;
    vcl::TImage* Image6 = nullptr;
    vcl::TImage* Image7 = nullptr;
    vcl::TLabel* Label3 = nullptr;

    void Button1Click(vcl::TObject* Sender);
    void Image2MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FormMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Label1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void CheckBox4MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Label2MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);

    void FormShow(vcl::TObject* Sender);
    void Image5MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Image1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Image6MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Image3MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Image4MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Image7MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Image5Click(vcl::TObject* Sender);
    void Image1Click(vcl::TObject* Sender);
    void Image3Click(vcl::TObject* Sender);
    void Image6Click(vcl::TObject* Sender);
    void Image4Click(vcl::TObject* Sender);
    void Image7Click(vcl::TObject* Sender);

    // What a screen reader hears after a command: the new surname, the list shown or hidden, the
    // file opened.
    vcl::AnsiString SurnameReport() const;
    vcl::AnsiString ListReport() const;
    vcl::AnsiString OpenReport() const;

private:
    // Puts every toolbar picture back from its pressed place.
    void RestoreToolbar();
    void Expand();
    void Collapse();

    // Holds the generation state; the window owns the program's one generator.
    TSurnameGenerator Generator;
};

extern TForm1* Form1;
