#pragma once

#include "Unit2.h"
#include "vcl/Design.h"

#include <array>

const vcl::TFormDesign<TForm2>& Form2Layout();

// Where each title label stands before its slide, in the order a reset puts them back.
struct TTitleStart {
    vcl::TLabel* TForm2::*Title;
    int Left;
    int Top;
};
extern const std::array<TTitleStart, 3> kTitleStarts;
