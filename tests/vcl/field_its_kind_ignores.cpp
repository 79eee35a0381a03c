// Compiled by the tests, not linked: a constant layout whose label sets a picture must be rejected
// by the compiler, while the same layout without it compiles.
#include "vcl/Design.h"

using namespace vcl;

class TForm9 : public TForm {
public:
    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
};

constexpr TComponentDesign<TForm9> kComponents[] = {
    {.Field = &TForm9::Image1, .Name = "Image1", .Picture = "Picture"},
#ifdef ONLY_USED_FIELDS
    {.Field = &TForm9::Label1, .Name = "Label1", .Caption = "Метка"_ansi},
#else
    {.Field = &TForm9::Label1, .Name = "Label1", .Caption = "Метка"_ansi, .Picture = "Picture"},
#endif
};
static_assert(EveryFieldIsUsed(kComponents), "a component sets a field its kind does not use");
