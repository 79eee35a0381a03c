/*
 * Reads the state of the main window and the information card and words the first broken rule it
 * meets as text, or returns nothing. The title check asks OnTheSlide whether the titles' places
 * are possible at all before it looks at whether the slide runs. The two text helpers at the end
 * take CR LF as the line break.
 */
#include "WindowInvariants.h"

#include "cards/TitleSlide.h"
#include "windows/Unit1Layout.h"

#include <algorithm>
#include <sstream>

using namespace vcl;

namespace {

std::string Describe(const TitlePlaces& places) {
    return testing::PrintToString(places);
}

// Sideways: Label1 and Label3 step towards Label2 from either side by the same amount. Rising:
// all at left 32, Label2 and Label3 rising together from their rows until each reaches Label1's.
bool OnTheSlide(const TitlePlaces& p) {
    // The sum of 64 keeps Label1 and Label3 equally far from 32: with Left1 at -80, Left3 must be
    // 144. Where they meet, all at left 32 with Top3 at 72, both forms hold.
    const bool sideways = p.Top1 == 8 && p.Left2 == 32 && p.Top2 == 40 && p.Top3 == 72 &&
                          p.Left1 % 2 == 0 && p.Left1 >= -80 && p.Left1 <= 32 &&
                          p.Left1 + p.Left3 == 64;
    // Top2 keeps 32 above Top3 until it reaches 8: Top3 at 72 gives 40, at 40 gives 8, and at 20
    // still 8.
    const bool rising = p.Left1 == 32 && p.Left2 == 32 && p.Left3 == 32 && p.Top1 == 8 &&
                        p.Top3 % 2 == 0 && p.Top3 >= 8 && p.Top3 <= 72 &&
                        p.Top2 == std::max(8, p.Top3 - 32);
    return sideways || rising;
}

} // namespace

TBreach CheckLayout(const TForm1& main, int startHeight) {
    const bool expand = main.Image5->Visible();
    const bool collapse = main.Image1->Visible();
    const int height = main.Height();
    std::ostringstream out;
    if (expand == collapse) {
        out << "expand picture " << (expand ? "shown" : "hidden") << " and collapse picture "
            << (collapse ? "shown" : "hidden");
    } else if (collapse && height != kExpandedHeight) {
        out << "collapse picture shown at height " << height;
    } else if (expand && height != startHeight && height != kCollapsedHeight) {
        out << "expand picture shown at height " << height << " (start " << startHeight << ")";
    } else {
        return std::nullopt;
    }
    return out.str();
}

TBreach CheckToolbar(const TForm1& main) {
    for (const TToolbarPicture& entry : kToolbar) {
        const TImage& picture = *(main.*entry.Picture);
        const bool home = picture.Left() == entry.Home.Left && picture.Top() == entry.Home.Top;
        const bool pressed = picture.Left() == entry.Home.Left + kPressShift &&
                             picture.Top() == entry.Home.Top + kPressShift;
        if (!home && !pressed) {
            std::ostringstream out;
            out << picture.Name() << " at " << picture.Left() << "," << picture.Top();
            return out.str();
        }
    }
    return std::nullopt;
}

TBreach CheckTitles(const TForm2& card) {
    const TitlePlaces places = PlacesOf(card);
    const bool sliding = SlideRuns(card);
    if (!OnTheSlide(places)) {
        return "titles off the slide at " + Describe(places);
    }
    // A hidden card may stand still anywhere on the slide, so this asks only about a shown one.
    if (card.Visible() && !sliding && places != kTitlesTogether) {
        return "shown card with its slide stopped at " + Describe(places);
    }
    if (!card.Visible() && sliding) {
        return "hidden card still sliding, at " + Describe(places);
    }
    return std::nullopt;
}

int CountLines(std::string_view text) {
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    // Text after the last break counts as one more line: "a\r\nb" and "a\r\nb\r\n" both give 2,
    // the empty text 0.
    return lines + (!text.empty() && !text.ends_with("\r\n") ? 1 : 0);
}

std::string_view LastLine(std::string_view text) {
    // Only one closing break is dropped, so "a\r\n\r\n" has an empty last line. The result points
    // into the caller's text and must not outlive it.
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    }
    const std::size_t previousBreak = text.rfind("\r\n");
    return previousBreak == std::string_view::npos ? text : text.substr(previousBreak + 2);
}
