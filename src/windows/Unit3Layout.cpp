#include "Unit3Layout.h"

using namespace vcl;

namespace {

constexpr TFont kSansSilver11{"MS Sans Serif"_ansi, -11, fsBold, clSilver};
constexpr TFont kSansRed32{"MS Sans Serif"_ansi, -32, fsBold, clRed};

// The author's details come from the build settings as UTF-8 literals; the suffix turns each into
// Windows-1251 at compile time, so a character the code page lacks stops the build.
constexpr AnsiLiteral kAuthorName = SMEKHOTVOR_AUTHOR_NAME ""_ansi;
constexpr AnsiLiteral kAuthorEmail = "E-mail: " SMEKHOTVOR_AUTHOR_EMAIL ""_ansi;
constexpr AnsiLiteral kAuthorWeb = "Web page  " SMEKHOTVOR_AUTHOR_WEB ""_ansi;
// Read when the card opens, since nothing on it takes the focus, with the keys that close it, which
// nothing on the card names.
constexpr AnsiLiteral kAuthorDetails[] = {kAuthorName, kAuthorEmail, kAuthorWeb,
                                          "Закрыть: Escape, Return или Space."_ansi};

// The web page line stands higher on the card than the OK label but is created after it.
constexpr TComponentDesign<TForm3> kComponents[] = {
    TImageDesign{.Field = &TForm3::Image1,
                 .Name = "Image1",
                 .Control = {.Bounds = {88, 8, 145, 209}},
                 .Picture = "AuthorPortrait",
                 .AccessibleName = "Портрет автора"_ansi},
    TLabelDesign{.Field = &TForm3::Label1,
                 .Name = "Label1",
                 .Control = {.Bounds = {56, 224, 213, 13}},
                 .Caption = kAuthorName,
                 .Font = kSansSilver11},
    TLabelDesign{.Field = &TForm3::Label2,
                 .Name = "Label2",
                 .Control = {.Bounds = {80, 248, 168, 13}},
                 .Caption = kAuthorEmail,
                 .Font = kSansSilver11},
    TLabelDesign{.Field = &TForm3::Label3,
                 .Name = "Label3",
                 .Control = {.Bounds = {120, 296, 87, 37}, .OnMouseMove = &TForm3::Label3MouseMove},
                 .Caption = "О'кей"_ansi,
                 .Font = kSansRed32},
    TLabelDesign{.Field = &TForm3::Label4,
                 .Name = "Label4",
                 .Control = {.Bounds = {56, 272, 214, 13}},
                 .Caption = kAuthorWeb,
                 .Font = kSansSilver11},
};

// Return and Space are the «О'кей» label; Escape stays the close request, which keeps the card as
// it is.
const TActionDesign<TForm3> kActions[] = {
    {.Name = "Ok",
     .Keys = {"Return", "Space"},
     .Controls = {{{.Control = &TForm3::Label3, .OnExecute = &TForm3::Label3Click}}}},
    {.Name = "Close", .Keys = {"Escape"}, .Close = true},
};

const TFormDesign<TForm3> kForm3{
    .Caption = "Обо мне..."_ansi,
    .Position = poScreenCenter,
    .ClientWidth = 321,
    .ClientHeight = 341,
    .BorderStyle = bsNone,
    .BorderIcons = biNone,
    .FormStyle = fsStayOnTop,
    .Color = clBtnText,
    .Font = {"MS Sans Serif"_ansi, -11, fsRegular, clWindowText},
    .OnMouseMove = &TForm3::FormMouseMove,
    .Components = kComponents,
    .AccessibleName = "Об авторе"_ansi,
    .AccessibleDialog = true,
    .AccessibleDescription = kAuthorDetails,
    .Actions = kActions,
};

} // namespace

const TFormDesign<TForm3>& Form3Layout() {
    return kForm3;
}
