#pragma once

#include "Unit1.h"
#include "vcl/Design.h"

#include <array>
#include <stdexcept>

const vcl::TFormDesign<TForm1>& Form1Layout();

// The main window's geometry that its handlers move between, written once: the layout takes the
// toolbar's home places from here, and the handlers and the tests derive the rest.

// The toolbar pictures in the order a restore puts them back, each with its home bounds.
struct TToolbarPicture {
    vcl::TImage* TForm1::*Picture;
    vcl::TRect Home;
};
inline constexpr std::array<TToolbarPicture, 6> kToolbar{{
    {&TForm1::Image5, {8, 0, 41, 41}},
    {&TForm1::Image6, {56, 0, 49, 41}},
    {&TForm1::Image3, {112, 0, 41, 41}},
    {&TForm1::Image4, {168, 0, 41, 41}},
    {&TForm1::Image7, {216, 0, 41, 41}},
    // Collapse shares the place of expand and shows in its turn.
    {&TForm1::Image1, {8, 0, 41, 41}},
}};

constexpr const TToolbarPicture& ToolbarPicture(vcl::TImage* TForm1::*picture) {
    for (const TToolbarPicture& entry : kToolbar) {
        if (entry.Picture == picture) {
            return entry;
        }
    }
    throw std::logic_error("not a toolbar picture");
}

// A picture under the pointer looks pressed: moved right and down by this much from its home.
inline constexpr int kPressShift = 3;

// The window's outer heights. The client area the window starts with (the layout's) plus the
// title bar and borders it was designed with make the collapsed height; the expanded
// one shows the session list below.
inline constexpr int kStartClientHeight = 127;
inline constexpr int kCollapsedHeight = kStartClientHeight + vcl::kDesignFrameHeight;
inline constexpr int kExpandedHeight = 463;
