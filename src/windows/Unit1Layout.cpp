#include "Unit1Layout.h"

using namespace vcl;

namespace {

using TDesign = TComponentDesign<TForm1>;

constexpr TFont kArialLime24{"Arial"_ansi, -24, fsBold, clLime, RUSSIAN_CHARSET};
constexpr TFont kSansRed13{"MS Sans Serif"_ansi, -13, fsBold, clRed, DEFAULT_CHARSET};
constexpr TFont kComicYellow27{"Akbar"_ansi, -27, fsRegular, clYellow, ANSI_CHARSET};
constexpr TFont kSansBlue11{"MS Sans Serif"_ansi, -11, fsBold, clBlue, DEFAULT_CHARSET};
constexpr TFont kArialRed24{"Arial"_ansi, -24, fsBold, clRed, RUSSIAN_CHARSET};

// The keys, as the manual page lists them, read once when the window first opens: nothing on the
// window names a key, and the pictures that run the commands take no focus.
constexpr AnsiLiteral kKeys[] = {
    "Клавиши: Return или Ctrl+G — сгенерить, Ctrl+S — сохранить, Ctrl+O — открыть, "_ansi,
    "Ctrl+L — показать или скрыть список, F1 — о программе, Shift+F1 — об авторе."_ansi,
};

// Creation order: later graphic controls lie above earlier ones.
constexpr TDesign kComponents[] = {
    {.Field = &TForm1::Bevel2,
     .Name = "Bevel2",
     .Bounds = {8, 80, 393, 41},
     .Shape = bsFrame,
     .Style = bsRaised},
    {.Field = &TForm1::Label1,
     .Name = "Label1",
     .Bounds = {16, 88, 167, 29},
     .Caption = "Смехотворченко"_ansi,
     .Font = kArialLime24,
     .OnMouseMove = &TForm1::Label1MouseMove},
    {.Field = &TForm1::Label2,
     .Name = "Label2",
     .Bounds = {56, 128, 312, 16},
     .Caption = "За этот сеанс ты получил такие фамилии"_ansi,
     .Font = kSansRed13,
     .OnMouseMove = &TForm1::Label2MouseMove},
    {.Field = &TForm1::Button1,
     .Name = "Button1",
     .Bounds = {152, 48, 249, 25},
     .Cursor = crHandPoint,
     .Picture = "GenerateRed"},
    {.Field = &TForm1::Image2,
     .Name = "Image2",
     .Bounds = {152, 48, 249, 25},
     .Cursor = crHandPoint,
     .Picture = "GenerateMagenta",
     .OnMouseMove = &TForm1::Image2MouseMove},
    {.Field = &TForm1::Image3,
     .Name = "Image3",
     .Bounds = ToolbarPicture(&TForm1::Image3).Home,
     .Cursor = crHandPoint,
     .Picture = "Save",
     .OnMouseMove = &TForm1::Image3MouseMove},
    {.Field = &TForm1::Image4,
     .Name = "Image4",
     .Bounds = ToolbarPicture(&TForm1::Image4).Home,
     .Cursor = crHandPoint,
     .Picture = "Information",
     .OnMouseMove = &TForm1::Image4MouseMove},
    {.Field = &TForm1::Image1,
     .Name = "Image1",
     .Bounds = ToolbarPicture(&TForm1::Image1).Home,
     .Cursor = crHandPoint,
     .Picture = "Collapse",
     .OnMouseMove = &TForm1::Image1MouseMove},
    {.Field = &TForm1::Image5,
     .Name = "Image5",
     .Bounds = ToolbarPicture(&TForm1::Image5).Home,
     .Cursor = crHandPoint,
     .Picture = "Expand",
     .OnMouseMove = &TForm1::Image5MouseMove},
    {.Field = &TForm1::Image6,
     .Name = "Image6",
     .Bounds = ToolbarPicture(&TForm1::Image6).Home,
     .Cursor = crHandPoint,
     .Picture = "Open",
     .OnMouseMove = &TForm1::Image6MouseMove},
    {.Field = &TForm1::Image7,
     .Name = "Image7",
     .Bounds = ToolbarPicture(&TForm1::Image7).Home,
     .Cursor = crHandPoint,
     .Picture = "Author",
     .OnMouseMove = &TForm1::Image7MouseMove},
    {.Field = &TForm1::Label3,
     .Name = "Label3",
     .Bounds = {312, 0, 36, 39},
     .Caption = "00"_ansi,
     .Font = kComicYellow27,
     .AccessibleName = "Получено фамилий"_ansi},
    {.Field = &TForm1::CheckBox4,
     .Name = "CheckBox4",
     .Bounds = {8, 48, 129, 25},
     .Caption = "Подставлять имя"_ansi,
     .Font = kSansBlue11,
     .Cursor = crHandPoint,
     .TabOrder = 0,
     .OnMouseMove = &TForm1::CheckBox4MouseMove,
     .AccessibleName = "Подставлять имя"_ansi},
    {.Field = &TForm1::Memo1,
     .Name = "Memo1",
     .Bounds = {0, 152, 409, 284},
     .Font = kArialRed24,
     .Color = clDefault,
     .Memo = {.ScrollBars = ssVertical, .BorderStyle = bsNone, .ReadOnly = true, .WordWrap = true},
     .TabOrder = 1,
     .AccessibleName = "За этот сеанс ты получил такие фамилии"_ansi},
    {.Field = &TForm1::OpenDialog1, .Name = "OpenDialog1", .Filter = "Фамилии|*.fam"_ansi},
    {.Field = &TForm1::SaveDialog1, .Name = "SaveDialog1", .Filter = "Фамилии|*.fam"_ansi},
};
static_assert(EveryFieldIsUsed(kComponents), "a component sets a field its kind does not use");

// The commands: each picture of the toolbar and the generate picture with its keys. Expand and
// collapse share one place and show in turn, so they are one command.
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
};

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
    .Font = {"MS Sans Serif"_ansi, -11, fsRegular, clWindowText, DEFAULT_CHARSET},
    .Icon = "MainIcon",
    .OnShow = &TForm1::FormShow,
    .OnMouseMove = &TForm1::FormMouseMove,
    .Components = kComponents,
    .AccessibleDescription = kKeys,
    .Actions = kActions,
};

} // namespace

const TFormDesign<TForm1>& Form1Layout() {
    return kForm1;
}
