#include "Unit1.h"

#include "Unit1Layout.h"
#include "Unit2.h"
#include "Unit3.h"
#include "generation/RandomSource.h"
#include "session/SessionList.h"
#include "session/commands/SessionCommands.h"
#include "vcl/Accessibility.h"
#include "vcl/Clipbrd.h"
#include "vcl/core/Cp1251.h"

#include <algorithm>
#include <string>

using namespace vcl;

TForm1* Form1 = nullptr;

TForm1::TForm1() : Generator(ProcessRandomSource()) {
    LoadDesign(*this, Form1Layout());
}

// The click is counted and its surname shown whatever the list does: a list at its capacity
// refuses the line, and that refusal, raised last, is what the error display then shows.
void TForm1::Button1Click(TObject*) {
    Label3->SetCaption(TSurnameGenerator::AdvanceCounter(Label3->Caption()));
    const TGeneration generation = Generator.Generate(CheckBox4->Checked());
    Label1->SetCaption(generation.Display);
    session::TSessionList(Memo1->Lines()).Append(generation.Surname);
}

void TForm1::Image2MouseMove(TObject*, TShiftState, int, int) {
    Image2->Hide();
    RestoreToolbar();
}

void TForm1::FormMouseMove(TObject*, TShiftState, int, int) {
    Image2->Show();
    RestoreToolbar();
}

void TForm1::Label1MouseMove(TObject*, TShiftState, int, int) {
    Image2->Show();
    RestoreToolbar();
}

void TForm1::CheckBox4MouseMove(TObject*, TShiftState, int, int) {
    Image2->Show();
    RestoreToolbar();
}

// Leaves pressed toolbar pictures pressed.
void TForm1::Label2MouseMove(TObject*, TShiftState, int, int) {
    Image2->Show();
}

void TForm1::RestoreToolbar() {
    for (const TToolbarPicture& entry : kToolbar) {
        TImage* picture = this->*entry.Picture;
        picture->SetLeft(entry.Home.Left);
        picture->SetTop(entry.Home.Top);
    }
}

void TForm1::Press(TImage* TForm1::*picture) {
    const TRect home = ToolbarPicture(picture).Home;
    (this->*picture)->SetLeft(home.Left + kPressShift);
    (this->*picture)->SetTop(home.Top + kPressShift);
}

void TForm1::FormShow(TObject*) {
    Image1->Hide();
}

void TForm1::Image5MouseMove(TObject*, TShiftState, int, int) {
    Press(&TForm1::Image5);
}

void TForm1::Image1MouseMove(TObject*, TShiftState, int, int) {
    Press(&TForm1::Image1);
}

void TForm1::Image6MouseMove(TObject*, TShiftState, int, int) {
    Press(&TForm1::Image6);
}

void TForm1::Image3MouseMove(TObject*, TShiftState, int, int) {
    Press(&TForm1::Image3);
}

void TForm1::Image4MouseMove(TObject*, TShiftState, int, int) {
    Press(&TForm1::Image4);
}

void TForm1::Image7MouseMove(TObject*, TShiftState, int, int) {
    Press(&TForm1::Image7);
}

void TForm1::Expand() {
    SetHeight(kExpandedHeight);
    Image5->Hide();
    Image1->Show();
}

void TForm1::Collapse() {
    SetHeight(kCollapsedHeight);
    Image1->Hide();
    Image5->Show();
}

void TForm1::Image5Click(TObject*) {
    Expand();
}

void TForm1::Image1Click(TObject*) {
    Collapse();
}

void TForm1::Image3Click(TObject*) {
    LastSave = RunSaveCommand(*SaveDialog1, *Memo1);
}

void TForm1::Image6Click(TObject*) {
    if (RunOpenCommand(*OpenDialog1, *Memo1)) {
        Expand();
    }
}

// The cards are not modal: the main window stays usable while they are shown. Asked for while it
// has the keyboard, the card looks no different, so a screen reader reads it again.
void TForm1::Image4Click(TObject*) {
    IntroduceAgain(*Form2);
    Form2->Show();
}

void TForm1::Image7Click(TObject*) {
    Form3->Show();
}

void TForm1::CopySurnameExecute(TObject*) {
    Clipboard()->SetAsText(Label1->Caption());
}

AnsiString TForm1::CopyReport() const {
    return "Фамилия скопирована"_ansi;
}

AnsiString TForm1::SurnameReport() const {
    return Label1->Caption();
}

AnsiString TForm1::ListReport() const {
    return Image1->Visible() ? "Список показан"_ansi : "Список скрыт"_ansi;
}

// The file and how many lines it holds, also when the same file is saved or opened again; a
// cancelled dialog has nothing to tell. (A failed save or load ends the command before anything is
// said.) A file written over starts with another word than a new one, so that it is heard at once.
AnsiString TForm1::SaveReport() const {
    switch (LastSave) {
    case TSaveOutcome::NewFile:
        return "Сохранён файл "_ansi + FileAndLines(SaveDialog1->FileName());
    case TSaveOutcome::Replaced:
        return "Перезаписан файл "_ansi + FileAndLines(SaveDialog1->FileName());
    case TSaveOutcome::Cancelled:
        break;
    }
    return {};
}

AnsiString TForm1::OpenReport() const {
    return OpenDialog1->Chosen() ? "Открыт файл "_ansi + FileAndLines(OpenDialog1->FileName())
                                 : AnsiString();
}

AnsiString TForm1::FileAndLines(const std::filesystem::path& file) const {
    const std::string_view text = Memo1->Lines().Text().View();
    const auto lines = std::count(text.begin(), text.end(), '\n') +
                       (!text.empty() && !text.ends_with('\n') ? 1 : 0);
    return FromUtf8Lossy(file.filename().string()) + ", строк: "_ansi +
           AnsiString::FromBytes(std::to_string(lines));
}
