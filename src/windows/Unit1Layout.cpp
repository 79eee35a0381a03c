/*
 * Describes the main window as constant tables: fonts, components and commands, gathered in one
 * form design that TForm1's constructor passes to LoadDesign. Each component entry names the
 * TForm1 field it belongs to, with its bounds as left, top, width and height, and the mouse-move
 * handler where it has one. Clicks are not set there; they come from the command table, which
 * joins a picture to its handler, keys and report. The toolbar pictures take their places from
 * ToolbarPicture, which Press also measures from, so a picture's designed place and its pressed
 * place stay in step.
 */
#include "Unit1Layout.h"

using namespace vcl;

namespace {

// The surname's font. As in the VCL, a negative height measures the characters without their
// internal leading, here 24 pixels in a label 29 high. The label runs from 88 to 117 and so fits
// inside the frame, which runs from 80 to 121; a larger font needs both checked.
constexpr TFont kArialLime24{"Arial"_ansi, -24, fsBold, clLime};
// The font of the list's heading, whose label ends at 128 + 16 = 144, leaving 8 pixels before the
// list begins at 152.
constexpr TFont kSansRed13{"MS Sans Serif"_ansi, -13, fsBold, clRed};
// The counter's font. The counter's caption is more than display: Button1Click reads it back, has
// AdvanceCounter work out the next one and writes that, so the "00" in the design is the value
// counting starts from. As digits alone say little when read aloud, the label also has an
// accessible name.
constexpr TFont kComicYellow27{"Akbar"_ansi, -27, fsRegular, clYellow};
// The check box's font. The box ends at 8 + 129 = 137, clear of the generate pictures that start
// at 152. It comes first in the tab order and the list second.
constexpr TFont kSansBlue11{"MS Sans Serif"_ansi, -11, fsBold, clBlue};
// The list's font, with the surname label's face, height and style but in red. The list is
// read-only to the user; its lines come from Button1Click and the open command. It is as wide as
// the window's client area, 409, and keeps its bounds when Expand and Collapse change the window's
// height.
constexpr TFont kArialRed24{"Arial"_ansi, -24, fsBold, clRed};

// The keys, as the manual page lists them, read once when the window first opens: nothing on the
// window names a key, and the pictures that run the commands take no focus.
constexpr AnsiLiteral kKeys[] = {
    "Клавиши: Return или Ctrl+G — сгенерить, Ctrl+S — сохранить, Ctrl+O — открыть, "_ansi,
    "Ctrl+L — показать или скрыть список, Ctrl+C — копировать фамилию, F1 — о программе, "_ansi,
    "Shift+F1 — об авторе."_ansi,
};

// Creation order: later graphic controls lie above earlier ones.
constexpr TComponentDesign<TForm1> kComponents[] = {
    TBevelDesign{.Field = &TForm1::Bevel2,
                 .Name = "Bevel2",
                 .Control = {.Bounds = {8, 80, 393, 41}},
                 .Shape = bsFrame,
                 .Style = bsRaised},
    TLabelDesign{.Field = &TForm1::Label1,
                 .Name = "Label1",
                 .Control = {.Bounds = {16, 88, 167, 29}, .OnMouseMove = &TForm1::Label1MouseMove},
                 .Caption = "Смехотворченко"_ansi,
                 .Font = kArialLime24},
    TLabelDesign{.Field = &TForm1::Label2,
                 .Name = "Label2",
                 .Control = {.Bounds = {56, 128, 312, 16}, .OnMouseMove = &TForm1::Label2MouseMove},
                 .Caption = "За этот сеанс ты получил такие фамилии"_ansi,
                 .Font = kSansRed13},
    TImageDesign{.Field = &TForm1::Button1,
                 .Name = "Button1",
                 .Control = {.Bounds = {152, 48, 249, 25}, .Cursor = crHandPoint},
                 .Picture = "GenerateRed"},
    TImageDesign{.Field = &TForm1::Image2,
                 .Name = "Image2",
                 .Control = {.Bounds = {152, 48, 249, 25},
                             .Cursor = crHandPoint,
                             .OnMouseMove = &TForm1::Image2MouseMove},
                 .Picture = "GenerateMagenta"},
    TImageDesign{.Field = &TForm1::Image3,
                 .Name = "Image3",
                 .Control = {.Bounds = ToolbarPicture(&TForm1::Image3).Home,
                             .Cursor = crHandPoint,
                             .OnMouseMove = &TForm1::Image3MouseMove},
                 .Picture = "Save"},
    TImageDesign{.Field = &TForm1::Image4,
                 .Name = "Image4",
                 .Control = {.Bounds = ToolbarPicture(&TForm1::Image4).Home,
                             .Cursor = crHandPoint,
                             .OnMouseMove = &TForm1::Image4MouseMove},
                 .Picture = "Information"},
    TImageDesign{.Field = &TForm1::Image1,
                 .Name = "Image1",
                 .Control = {.Bounds = ToolbarPicture(&TForm1::Image1).Home,
                             .Cursor = crHandPoint,
                             .OnMouseMove = &TForm1::Image1MouseMove},
                 .Picture = "Collapse"},
    TImageDesign{.Field = &TForm1::Image5,
                 .Name = "Image5",
                 .Control = {.Bounds = ToolbarPicture(&TForm1::Image5).Home,
                             .Cursor = crHandPoint,
                             .OnMouseMove = &TForm1::Image5MouseMove},
                 .Picture = "Expand"},
    TImageDesign{.Field = &TForm1::Image6,
                 .Name = "Image6",
                 .Control = {.Bounds = ToolbarPicture(&TForm1::Image6).Home,
                             .Cursor = crHandPoint,
                             .OnMouseMove = &TForm1::Image6MouseMove},
                 .Picture = "Open"},
    TImageDesign{.Field = &TForm1::Image7,
                 .Name = "Image7",
                 .Control = {.Bounds = ToolbarPicture(&TForm1::Image7).Home,
                             .Cursor = crHandPoint,
                             .OnMouseMove = &TForm1::Image7MouseMove},
                 .Picture = "Author"},
    TLabelDesign{.Field = &TForm1::Label3,
                 .Name = "Label3",
                 .Control = {.Bounds = {312, 0, 36, 39}},
                 .Caption = "00"_ansi,
                 .Font = kComicYellow27,
                 .AccessibleName = "Получено фамилий"_ansi},
    TCheckBoxDesign{.Field = &TForm1::CheckBox4,
                    .Name = "CheckBox4",
                    .Control = {.Bounds = {8, 48, 129, 25},
                                .Cursor = crHandPoint,
                                .OnMouseMove = &TForm1::CheckBox4MouseMove},
                    .Caption = "Подставлять имя"_ansi,
                    .Font = kSansBlue11,
                    .TabOrder = 0,
                    .AccessibleName = "Подставлять имя"_ansi},
    TMemoDesign{.Field = &TForm1::Memo1,
                .Name = "Memo1",
                .Control = {.Bounds = {0, 152, 409, 284}},
                .Font = kArialRed24,
                .Color = clDefault,
                .Options = {.ScrollBars = ssVertical,
                            .BorderStyle = bsNone,
                            .ReadOnly = true,
                            .WordWrap = true},
                .TabOrder = 1,
                .AccessibleName = "За этот сеанс ты получил такие фамилии"_ansi},
    TFileDialogDesign{
        .Field = &TForm1::OpenDialog1, .Name = "OpenDialog1", .Filter = "Фамилии|*.fam"_ansi},
    TFileDialogDesign{
        .Field = &TForm1::SaveDialog1, .Name = "SaveDialog1", .Filter = "Фамилии|*.fam"_ansi},
};

// The commands: each picture of the toolbar and the generate picture with its keys, and the copy
// of the surname shown, which has a key only. Expand and collapse share one place and show in
// turn, so they are one command.
const TActionDesign<TForm1> kActions[] = {
    {.Name = "Generate",
     .Keys = {"Return", "Ctrl+G"},
     .Controls = {{{.Control = &TForm1::Button1,
                    .OnExecute = &TForm1::Button1Click,
                    .AccessibleName = "Сгенерить"_ansi}}},
     .Report = &TForm1::SurnameReport},
    {.Name = "Save",
     .Keys = {"Ctrl+S"},
     .Controls = {{{.Control = &TForm1::Image3,
                    .OnExecute = &TForm1::Image3Click,
                    .AccessibleName = "Сохранить…"_ansi}}},
     .Report = &TForm1::SaveReport},
    {.Name = "Open",
     .Keys = {"Ctrl+O"},
     .Controls = {{{.Control = &TForm1::Image6,
                    .OnExecute = &TForm1::Image6Click,
                    .AccessibleName = "Открыть…"_ansi}}},
     .Report = &TForm1::OpenReport},
    {.Name = "ShowOrHideList",
     .Keys = {"Ctrl+L"},
     .Controls = {{{.Control = &TForm1::Image5,
                    .OnExecute = &TForm1::Image5Click,
                    .AccessibleName = "Развернуть список"_ansi},
                   {.Control = &TForm1::Image1,
                    .OnExecute = &TForm1::Image1Click,
                    .AccessibleName = "Свернуть список"_ansi}}},
     .Report = &TForm1::ListReport},
    {.Name = "InformationCard",
     .Keys = {"F1"},
     .Controls = {{{.Control = &TForm1::Image4,
                    .OnExecute = &TForm1::Image4Click,
                    .AccessibleName = "О программе"_ansi}}}},
    {.Name = "AuthorCard",
     .Keys = {"Shift+F1"},
     .Controls = {{{.Control = &TForm1::Image7,
                    .OnExecute = &TForm1::Image7Click,
                    .AccessibleName = "Об авторе"_ansi}}}},
    {.Name = "CopySurname",
     .Keys = {"Ctrl+C"},
     .OnExecute = &TForm1::CopySurnameExecute,
     .Report = &TForm1::CopyReport},
};

// Ties the tables to the window and its own events. Both generate pictures have the same bounds,
// so Image2, created later, covers Button1 until the mouse moves over it and it hides; Button1 has
// no mouse-move handler, so it stays uncovered until the mouse reaches the form or a control that
// shows Image2 again. OnShow matters for the start: it hides Image1, leaving Image5 as the visible
// one of the pair, and ListReport judges by Image1 whether the list is shown. The frame spans 8 to
// 401, which leaves 8 pixels on either side of the 409 wide client area.
const TFormDesign<TForm1> kForm1{
    .Caption = "Смехотвор"_ansi,
    .Position = poDesigned,
    .Left = 332,
    .Top = 114,
    .ClientWidth = 409,
    .ClientHeight = kStartClientHeight,
    .BorderStyle = bsSingle,
    .BorderIcons = biSystemMenu,
    .Color = clBtnText,
    .Font = {"MS Sans Serif"_ansi, -11, fsRegular, clWindowText},
    .Icon = "MainIcon",
    .OnShow = &TForm1::FormShow,
    .OnMouseMove = &TForm1::FormMouseMove,
    .Components = kComponents,
    .AccessibleDescription = kKeys,
    .Actions = kActions,
};

} // namespace

// Hands out a reference to the one design, which lives as long as the program, so callers need not
// copy it. The form and command tables are const but not constexpr, so don't rely on them from
// another file's static initialisation, which may run before they are built.
const TFormDesign<TForm1>& Form1Layout() {
    return kForm1;
}
