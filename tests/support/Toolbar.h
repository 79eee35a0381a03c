#pragma once

#include "windows/Unit1Layout.h"

#include <QPoint>

// The middle of a toolbar picture of the main window at its home place, from the layout's own
// table; a pressed picture, moved a little, still covers it.
constexpr QPoint OnToolbar(vcl::TImage* TForm1::*picture) {
    const vcl::TRect home = ToolbarPicture(picture).Home;
    return {home.Left + home.Width / 2, home.Top + home.Height / 2};
}
