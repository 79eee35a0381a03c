/*
 * Gives the TForm3 constructor the constant design that LoadDesign applies.
 */
#pragma once

#include "Unit3.h"
#include "vcl/Design.h"

const vcl::TFormDesign<TForm3>& Form3Layout();
