/*
 * Describes the information card as constant tables that LoadDesign takes when TForm2 is
 * constructed: components, fonts, keys, texts and the handlers that drive the title slide. The
 * start bounds of the title labels feed both the component table and kTitleStarts, so a reset in
 * PutTitlesAtStart returns to the designed places. The slide's handlers compare coordinates for
 * equality, so these positions must suit their step of 2. The disclaimer also serves twice, as the
 * memo's lines and as the beginning of the description read on opening.
 */
#include "Unit2Layout.h"

#include <algorithm>
#include <array>
#include <iterator>

using namespace vcl;

namespace {

// Label1 starts partly outside the card on the left and Label3 partly outside on the right; the
// card clips them until they slide in.
constexpr TRect kLabel1Start{-80, 8, 258, 32};
// The left edge, 32, is where the sideways slide ends, while Label1's top, 8, is where the rise
// ends. From 40 to 8 at 2 pixels a tick, Label2 rises in 16 ticks.
constexpr TRect kLabel2Start{32, 40, 258, 32};
// Label3 travels from 144 to 32 and Label1 from -80 to 32, 112 pixels each, so both arrive on tick
// 56 although Timer1Timer checks Label3 alone. Label3 then rises from 72 to 8 in 32 ticks. An odd
// distance would step over the equality test and its timer would run on.
constexpr TRect kLabel3Start{144, 72, 258, 32};

// Shared by the three title copies, which must look alike to merge into one title.
constexpr TFont kArialLime27{"Arial"_ansi, -27, fsBold, clLime};
// The same red that FormMouseMove puts back after Label8MouseMove has turned the label lime.
constexpr TFont kArialRed32{"Arial"_ansi, -32, fsBold, clRed};
constexpr TFont kSansBlue11{"MS Sans Serif"_ansi, -11, fsBold, clBlue};

constexpr AnsiLiteral kTitle = "СМЕХОТВОР v. 2.1"_ansi;

// Several lines end with a space, as written.
constexpr AnsiLiteral kDisclaimer[] = {
    "Данная программа представляет собой генератор "_ansi,
    "смешных фамилий."_ansi,
    "Фамилии создаются случайным образом и не "_ansi,
    "связаны с "_ansi,
    "какими бы то ни было людьми."_ansi,
    "Д, кстати, фамилии могут содержать в себе "_ansi,
    "матерные "_ansi,
    "части, так-что будьте осторожны в "_ansi,
    "использовании. "_ansi,
    "Разработчик (т.е. я ) не отвечает за ущерб "_ansi,
    "причиненный данным программным продуктом "_ansi,
    "компьютеру и/или программному "_ansi,
    "обеспечению пользователя."_ansi,
};

// Read when the card opens, after the disclaimer: nothing on the card names its keys.
constexpr AnsiLiteral kHowToClose = "Закрыть: Escape, Return или Space."_ansi;

// Built at compile time: the 13 disclaimer lines fill indexes 0 to 12 and the closing hint takes
// index 13. The size follows kDisclaimer, so a line added there needs no change here. The memo
// takes kDisclaimer itself and does not show the hint.
constexpr auto kIntroduction = [] {
    std::array<AnsiLiteral, std::size(kDisclaimer) + 1> lines{};
    std::ranges::copy(kDisclaimer, lines.begin());
    lines.back() = kHowToClose;
    return lines;
}();

// The timers start disabled because FormShow enables Timer1 after placing the titles, and
// Timer1Timer enables the other two once the sideways slide is done.
constexpr TComponentDesign<TForm2> kComponents[] = {
    // The three copies slide into one title, which screen readers meet once, as the copy that
    // never leaves the card.
    TLabelDesign{.Field = &TForm2::Label1,
                 .Name = "Label1",
                 .Control = {.Bounds = kLabel1Start},
                 .Caption = kTitle,
                 .Font = kArialLime27,
                 .AccessibleHidden = true},
    TLabelDesign{.Field = &TForm2::Label2,
                 .Name = "Label2",
                 .Control = {.Bounds = kLabel2Start},
                 .Caption = kTitle,
                 .Font = kArialLime27},
    TLabelDesign{.Field = &TForm2::Label3,
                 .Name = "Label3",
                 .Control = {.Bounds = kLabel3Start},
                 .Caption = kTitle,
                 .Font = kArialLime27,
                 .AccessibleHidden = true},
    TLabelDesign{.Field = &TForm2::Label8,
                 .Name = "Label8",
                 .Control = {.Bounds = {120, 296, 86, 37},
                             .Cursor = crHandPoint,
                             .OnMouseMove = &TForm2::Label8MouseMove},
                 .Caption = "О'кей"_ansi,
                 .Font = kArialRed32},
    TMemoDesign{.Field = &TForm2::Memo1,
                .Name = "Memo1",
                .Control = {.Bounds = {8, 104, 305, 177}},
                .Font = kSansBlue11,
                .Color = cl3DDkShadow,
                .Options = {.Alignment = taCenter,
                            .ScrollBars = ssNone,
                            .BorderStyle = bsNone,
                            .ReadOnly = true,
                            .WordWrap = true,
                            .CaretAfterText = true},
                .Lines = kDisclaimer,
                .TabOrder = 0,
                .AccessibleName = "Предупреждение"_ansi},
    TTimerDesign{.Field = &TForm2::Timer1,
                 .Name = "Timer1",
                 .Enabled = false,
                 .Interval = 1,
                 .OnTimer = &TForm2::Timer1Timer},
    TTimerDesign{.Field = &TForm2::Timer2,
                 .Name = "Timer2",
                 .Enabled = false,
                 .Interval = 1,
                 .OnTimer = &TForm2::Timer2Timer},
    TTimerDesign{.Field = &TForm2::Timer3,
                 .Name = "Timer3",
                 .Enabled = false,
                 .Interval = 1,
                 .OnTimer = &TForm2::Timer3Timer},
};

// Return and Space are the «О'кей» label; Escape stays the close request, which keeps the card as
// it is.
const TActionDesign<TForm2> kActions[] = {
    {.Name = "Ok",
     .Keys = {"Return", "Space"},
     .Controls = {{{.Control = &TForm2::Label8, .OnExecute = &TForm2::Label8Click}}}},
    {.Name = "Close", .Keys = {"Escape"}, .Close = true},
};

// Stands below the tables it refers to, since objects in one source file that need run-time
// initialization get it in order of definition.
const TFormDesign<TForm2> kForm2{
    .Caption = "Form2"_ansi,
    .Position = poScreenCenter,
    .ClientWidth = 323,
    .ClientHeight = 338,
    .BorderStyle = bsNone,
    .BorderIcons = biNone,
    .FormStyle = fsStayOnTop,
    .Color = clBtnText,
    .Font = {"MS Sans Serif"_ansi, -11, fsRegular, clWindowText},
    .OnShow = &TForm2::FormShow,
    .OnHide = &TForm2::FormHide,
    .OnMouseMove = &TForm2::FormMouseMove,
    .Components = kComponents,
    .AccessibleName = "О программе"_ansi,
    .AccessibleDialog = true,
    .AccessibleDescription = kIntroduction,
    .Actions = kActions,
};

} // namespace

const TFormDesign<TForm2>& Form2Layout() {
    return kForm2;
}

// Takes left and top from the bounds used in kComponents; width and height are left out because
// the slide changes neither.
const std::array<TTitleStart, 3> kTitleStarts{{
    {&TForm2::Label1, kLabel1Start.Left, kLabel1Start.Top},
    {&TForm2::Label2, kLabel2Start.Left, kLabel2Start.Top},
    {&TForm2::Label3, kLabel3Start.Left, kLabel3Start.Top},
}};
