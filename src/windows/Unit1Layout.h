#pragma once

#include "Unit1.h"
#include "vcl/Design.h"

#include <array>

const vcl::TFormDesign<TForm1>& Form1Layout();

// Where each toolbar picture rests when not pressed, in the order a restore puts them back.
struct TToolbarHome {
    vcl::TImage* TForm1::*Picture;
    int Left;
    int Top;
};
extern const std::array<TToolbarHome, 6> kToolbarHomes;
