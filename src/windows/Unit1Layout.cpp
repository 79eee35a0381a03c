/*
 * Holds the whole design of the main window as constant tables, so a new look means new data and
 * not new code. The fonts feed the component table, where each entry ties a TForm1 field to its
 * bounds, texts and handlers; the shortcut table sends keys to handlers that the pictures also
 * use. The form record points at both tables, and Form1Layout hands it out. Toolbar bounds come
 * from ToolbarPicture, so Image3 gets {112, 0, 41, 41} from the same entry the handlers work from.
 * Image2 repeats the bounds of Button1 and lies over it, so the two must move together.
 */
#include "Unit1Layout.h"

using namespace vcl;

namespace {

using TDesign = TComponentDesign<TForm1>;

// Negative sizes follow the Windows rule for font heights: -24 asks for characters 24 pixels high,
// without the extra leading a positive height would count in. The Russian charset matches the
// Cyrillic caption of Label1.
constexpr TFont kArialLime24{"Arial"_ansi, -24, fsBold, clLime, RUSSIAN_CHARSET};
constexpr TFont kSansRed13{"MS Sans Serif"_ansi, -13, fsBold, clRed, DEFAULT_CHARSET};
// Used by Label3, whose designed caption "00" is all digits, so this font does not need the
// Russian charset.
constexpr TFont kComicYellow27{"Akbar"_ansi, -27, fsRegular, clYellow, ANSI_CHARSET};
constexpr TFont kSansBlue11{"MS Sans Serif"_ansi, -11, fsBold, clBlue, DEFAULT_CHARSET};
// Differs from the heading's font in colour alone; Memo1 shows its Cyrillic lines in it.
constexpr TFont kArialRed24{"Arial"_ansi, -24, fsBold, clRed, RUSSIAN_CHARSET};

// Creation order: later graphic controls lie above earlier ones.
const TDesign kComponents[] = {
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
     .Picture = "GenerateRed",
     .OnClick = &TForm1::Button1Click,
     .AccessibleName = "Сгенерить"_ansi},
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
     .OnClick = &TForm1::Image3Click,
     .OnMouseMove = &TForm1::Image3MouseMove,
     .AccessibleName = "Сохранить…"_ansi},
    {.Field = &TForm1::Image4,
     .Name = "Image4",
     .Bounds = ToolbarPicture(&TForm1::Image4).Home,
     .Cursor = crHandPoint,
     .Picture = "Information",
     .OnClick = &TForm1::Image4Click,
     .OnMouseMove = &TForm1::Image4MouseMove,
     .AccessibleName = "О программе"_ansi},
    {.Field = &TForm1::Image1,
     .Name = "Image1",
     .Bounds = ToolbarPicture(&TForm1::Image1).Home,
     .Cursor = crHandPoint,
     .Picture = "Collapse",
     .OnClick = &TForm1::Image1Click,
     .OnMouseMove = &TForm1::Image1MouseMove,
     .AccessibleName = "Свернуть список"_ansi},
    {.Field = &TForm1::Image5,
     .Name = "Image5",
     .Bounds = ToolbarPicture(&TForm1::Image5).Home,
     .Cursor = crHandPoint,
     .Picture = "Expand",
     .OnClick = &TForm1::Image5Click,
     .OnMouseMove = &TForm1::Image5MouseMove,
     .AccessibleName = "Развернуть список"_ansi},
    {.Field = &TForm1::Image6,
     .Name = "Image6",
     .Bounds = ToolbarPicture(&TForm1::Image6).Home,
     .Cursor = crHandPoint,
     .Picture = "Open",
     .OnClick = &TForm1::Image6Click,
     .OnMouseMove = &TForm1::Image6MouseMove,
     .AccessibleName = "Открыть…"_ansi},
    {.Field = &TForm1::Image7,
     .Name = "Image7",
     .Bounds = ToolbarPicture(&TForm1::Image7).Home,
     .Cursor = crHandPoint,
     .Picture = "Author",
     .OnClick = &TForm1::Image7Click,
     .OnMouseMove = &TForm1::Image7MouseMove,
     .AccessibleName = "Об авторе"_ansi},
    {.Field = &TForm1::Label3,
     .Name = "Label3",
     .Bounds = {312, 0, 36, 39},
     .Caption = "00"_ansi,
     .Font = kComicYellow27},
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

// The keys stand for clicks on the pictures: generate, save, open and the information card.
// Expand and collapse share one place and show in turn.
constexpr TImage* TForm1::*kListPictures[] = {&TForm1::Image5, &TForm1::Image1};

// Return and Ctrl+G share one handler. Ctrl+L names a list of pictures where the other keys name a
// handler, because Image5 and Image1 have different click handlers and the right one depends on
// which of them is showing at that moment.
const TShortcutDesign<TForm1> kShortcuts[] = {
    {.Key = "Return", .OnExecute = &TForm1::Button1Click},
    {.Key = "Ctrl+G", .OnExecute = &TForm1::Button1Click},
    {.Key = "Ctrl+S", .OnExecute = &TForm1::Image3Click},
    {.Key = "Ctrl+O", .OnExecute = &TForm1::Image6Click},
    {.Key = "Ctrl+L", .Click = kListPictures},
    {.Key = "F1", .OnExecute = &TForm1::Image4Click},
    {.Key = "Shift+F1", .OnExecute = &TForm1::Image7Click},
};

// The client area is 127 high, while Label2 starts at 128 and Memo1 at 152, so both lie below the
// edge until the window grows. The height is taken from kStartClientHeight because
// kCollapsedHeight is computed from it too; a plain number here could drift away from the height
// the handlers return to. ClientWidth equals the 409 of Memo1, which fills the window from side to
// side.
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
    .Shortcuts = kShortcuts,
};

} // namespace

// The reference stays valid for the whole run, since the record has static storage. It is const
// and not constexpr, so do not count on it during the static initialisation of another source
// file.
const TFormDesign<TForm1>& Form1Layout() {
    return kForm1;
}
