#pragma once

// What must hold of the program's windows after any input, read from the windows themselves: the
// controls' places and visibility, the window height, the title slide of the information card.
// Each check gives a description of what is wrong, or nothing.

#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <optional>
#include <string>
#include <string_view>

using TBreach = std::optional<std::string>;

// Exactly one of the expand and collapse pictures shows, and the height goes with it: the start or
// collapsed height with the expand picture, the expanded one with the collapse picture.
TBreach CheckLayout(const TForm1& main, int startHeight);

// Every toolbar picture is at its home or at its pressed place.
TBreach CheckToolbar(const TForm1& main);

// The titles lie where the slide puts them at some tick; a shown card slides them or has them
// together, a hidden card slides nothing.
TBreach CheckTitles(const TForm2& card);

// Lines of a list text with CR LF breaks, the last one with or without its break.
int CountLines(std::string_view text);
std::string_view LastLine(std::string_view text);
