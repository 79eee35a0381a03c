/*
 * Loads the card from its layout, turns Label3 lime under the pointer and red elsewhere, and hides
 * on click.
 */
#include "Unit3.h"

#include "Unit3Layout.h"

using namespace vcl;

TForm3* Form3 = nullptr;

TForm3::TForm3() {
    LoadDesign(*this, Form3Layout());
}

void TForm3::Label3MouseMove(TObject*, TShiftState, int, int) {
    Label3->SetFontColor(clLime);
}

void TForm3::FormMouseMove(TObject*, TShiftState, int, int) {
    Label3->SetFontColor(clRed);
}

void TForm3::Label3Click(TObject*) {
    Hide();
}
