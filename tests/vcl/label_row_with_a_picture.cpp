// Compiled by the tests, not linked: a label's row has no picture to set, so a layout that gives a
// label one must be rejected by the compiler, while the same layout without it compiles.
#include "vcl/Design.h"

using namespace vcl;

class TForm9 : public TForm {
public:
    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
};

constexpr TComponentDesign<TForm9> kComponents[] = {
    TImageDesign{.Field = &TForm9::Image1, .Name = "Image1", .Picture = "Picture"},
#ifdef WITHOUT_THE_PICTURE
    TLabelDesign<TForm9>{.Field = &TForm9::Label1, .Name = "Label1", .Caption = "Метка"_ansi},
#else
    TLabelDesign<TForm9>{
        .Field = &TForm9::Label1, .Name = "Label1", .Caption = "Метка"_ansi, .Picture = "Picture"},
#endif
};
