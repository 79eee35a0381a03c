#pragma once

// The main window: the generate picture with its hover swap, the counter, the first-name option,
// the surname in large letters, the session list below the fold, and the picture toolbar that
// expands and collapses the window, saves and opens the list and shows the two cards.

#include "generation/SurnameGenerator.h"
#include "session/commands/SessionCommands.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TForm1 : public vcl::TForm {
public:
    TForm1();

    vcl::TBevel* Bevel2 = nullptr;           // the raised frame around the surname
    vcl::TLabel* Label1 = nullptr;           // the surname in large letters
    vcl::TCheckBox* CheckBox4 = nullptr;     // the first-name option
    vcl::TLabel* Label2 = nullptr;           // the heading of the session list
    vcl::TImage* Button1 = nullptr;          // red generate picture: its click generates
    vcl::TImage* Image2 = nullptr;           // magenta generate picture over it, hidden on hover
    vcl::TImage* Image3 = nullptr;           // toolbar: save the list
    vcl::TImage* Image4 = nullptr;           // toolbar: the information card
    vcl::TImage* Image1 = nullptr;           // toolbar: collapse, in expand's place while expanded
    vcl::TMemo* Memo1 = nullptr;             // the session list
    vcl::TImage* Image5 = nullptr;           // toolbar: expand, shown while collapsed
    vcl::TOpenDialog* OpenDialog1 = nullptr; // asks for the list file to open
    vcl::TSaveDialog* SaveDialog1 = nullptr; // asks where to save the list
    vcl::TImage* Image6 = nullptr;           // toolbar: open a list
    vcl::TImage* Image7 = nullptr;           // toolbar: the author card
    vcl::TLabel* Label3 = nullptr;           // the generation counter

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
    // Puts the surname shown, with its first name, on the clipboard, to be pasted into a chat.
    void CopySurnameExecute(vcl::TObject* Sender);

    // What a screen reader hears after a command: the new surname, the list shown or hidden, the
    // file saved or opened, the surname copied.
    vcl::AnsiString SurnameReport() const;
    vcl::AnsiString ListReport() const;
    vcl::AnsiString SaveReport() const;
    vcl::AnsiString OpenReport() const;
    vcl::AnsiString CopyReport() const;

private:
    // Puts every toolbar picture back from its pressed place.
    void RestoreToolbar();
    // Moves one toolbar picture to its pressed place; the others stay where they are.
    void Press(vcl::TImage* TForm1::*picture);
    void Expand();
    void Collapse();
    // "list.fam, строк: 2": the file's name and the lines of the list.
    vcl::AnsiString FileAndLines(const std::filesystem::path& file) const;

    // Holds the generation state; the window owns the program's one generator.
    TSurnameGenerator Generator;
    // What the last save did, for its report: a file written over sounds unlike a new one.
    TSaveOutcome LastSave = TSaveOutcome::Cancelled;
};

extern TForm1* Form1;
