// The program and window icon: a cartoon face in profile, looking right, with spiky yellow hair.
// The small sizes are drawn anew, not shrunk, so each keeps whole pixels of the same colours.
// Letters: K face outline, s d l skin (mid, shade, light), H Y O L hair (outline, mid, shade,
// light), w b eye, m mouth, r cheek, c C shirt.

#include "Drawings.h"
#include "PixelArt.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace draw {

namespace {
// clang-format off
constexpr PaletteEntry kMainIconPalette[] = {
    {'.', kTransparent},
    {'K', 0xff4a2410},
    {'s', 0xfff6c590},
    {'d', 0xffd99560},
    {'l', 0xffffe6c8},
    {'H', 0xffa06000},
    {'Y', 0xffffd600},
    {'O', 0xffe09a00},
    {'L', 0xfffff6a0},
    {'w', 0xffffffff},
    {'b', 0xff203878},
    {'m', 0xff8a2020},
    {'r', 0xfff4a08c},
    {'c', 0xff3070d0},
    {'C', 0xff1a4088},
};

// Each string is a row, from the top down, and each character a pixel whose colour
// kMainIconPalette gives, so a new letter needs an entry there first. The larger desktop icons are
// enlarged from this grid: one pixel changed here becomes a block of 16 x 16 in the 512-pixel
// icon.
constexpr std::string_view kMainIconArt[] = {
    "................................",
    "......H...H....H................",
    ".....HYH.HYH..HYH...H...........",
    ".....HYYHHYYHHYYYHHHYH..........",
    "..HH..HYYYYYYYYYYYYYYYHH........",
    "..HYHHYYYYYYYYYLLYYYYYYYH.......",
    "...HYYYYYYYYYYLLYYYYYYYYYH......",
    "HHHYYYYYYYYYYYLYYYYYYYYYYYH.....",
    ".HYYYYYYYYYYYYYYYYYYYYYYYYYH....",
    "..HYYYYYYYYOYYYYYYYYYYOYYOYH....",
    "...HYYYYYYOYYYYYYYYYOYHOHHOHK...",
    "HHHYYYYYYOYYYYHHHHHHHKsHsKHsK...",
    ".HYYYYYYOYYYHKssssssssssssssK...",
    "...HYYYYOYYHKsssssssHHHHssssK...",
    "..HYYYYYOYYHKKKssssswwwbsssK....",
    ".HYYYYYYOYYHKlsKssssswwbsssssK..",
    "HHHYYYYOYYYHKsdsKsssssssssssllK.",
    "...HYYYOYYYHKsdsKssssssssssssslK",
    "....HYYYOYYHKsdKsssssssssssssssK",
    ".....HYYYOYHKKKsssrrrssssdsssdK.",
    "......HYYYYHKsssssrrrsssssKKKK..",
    ".......HYYYHKsssssssssssmssK....",
    "........HHHKssssssssssssmmmmK...",
    "..........KsssssssssssssssssK...",
    "..........KssssssssssssssssK....",
    "...........KssssssssssssssdK....",
    "............KKssssssssssddK.....",
    "............KssssssKKKKKK.......",
    "...........CKsssssdKC...........",
    "........CCCcKKssssdKKcCCC.......",
    ".......CcccccclKKKKlcccccC......",
    ".......CcccccclKKKKlcccccC......",
};

// The cheek is two pixels wide here instead of three, while the eye and the mouth still take two
// rows each. DrawDesktopIcons also doubles this grid for the 48-pixel icon, so an edit shows at
// both sizes.
constexpr std::string_view kMainIconArt24[] = {
    "........................",
    "....H..H...H............",
    "...HYH.HYH.HYH.H........",
    "...HYYHHYYHHYYHYH.......",
    ".HH.HYYYYYYYYYYYYHH.....",
    ".HYHYYYYYYYYLLYYYYYH....",
    "..HYYYYYYYYYLYYYYYYYH...",
    "HHYYYYYYYYYYYYYYYYYYYH..",
    ".HYYYYYYOYYYYYYYOYYOYH..",
    "..HYYYYOYYYHHHHHHKsHsK..",
    "HHYYYYOYYHKsssssssssssK.",
    ".HYYYYOYYHKssssssHHHssK.",
    "..HYYYOYYHKKKssssswwbssK",
    ".HYYYYOYYHKlsKssssswbslK",
    "HHYYYOYYYHKsdKsssssssslK",
    "...HYYOYYHKsdKsrrssdsdK.",
    "....HYYOYHKKKssrrssKKK..",
    ".....HYYYHKssssssssmsK..",
    "......HHHKssssssssmmmK..",
    "........KssssssssssssK..",
    ".........KKssssssssddK..",
    "..........KsssssKKKKK...",
    "......CCCcKKsssdKcCCC...",
    ".....CccccclKKKKlccccC..",
};

// Follows the 24-pixel drawing without its empty top row and with one row of hair highlight
// instead of two, which accounts for the two rows of difference.
constexpr std::string_view kMainIconArt22[] = {
    "...H..H...H...........",
    "..HYH.HYH.HYH.H.......",
    "..HYYHHYYHHYYHYH......",
    ".HH.HYYYYYYYYYYYHH....",
    ".HYYYYYYYYYLLYYYYH....",
    "HHYYYYYYYYYYYYYYYYYH..",
    ".HYYYYYOYYYYYYOYYOYH..",
    "..HYYYOYYYHHHHHKsHsK..",
    "HHYYYOYYHKssssssssssK.",
    ".HYYYOYYHKsssssHHHssK.",
    "..HYYOYYHKKKsssswwbssK",
    ".HYYYOYYHKlsKsssswbslK",
    "HHYYOYYYHKsdKssssssslK",
    "...HYOYYHKsdKsrrsdsdK.",
    "...HYYOYHKKKssrrsKKK..",
    "....HYYYHKsssssssmsK..",
    ".....HHHKsssssssmmmK..",
    ".......KsssssssssssK..",
    "........KKsssssssddK..",
    ".........KssssKKKKK...",
    ".....CCCcKKssdKcCCC...",
    "....CccccclKKKlccccC..",
};

// The eye shrinks to a single row of one w and one b, and the mouth to a single m. The cheek keeps
// its two rows, with one r in each.
constexpr std::string_view kMainIconArt16[] = {
    "................",
    "...H..H..H......",
    "..HYHHYHHYH.H...",
    ".HYYYYYYLYYYYH..",
    "HYYYYYYLYYYYYYH.",
    ".HYYYOYYYYYOYYH.",
    "HYYYOYHHHHKsHsK.",
    ".HYYOYHKsssHHsK.",
    "HYYYOYHKlKsswbsK",
    ".HYOYYHKdKsssslK",
    "..HYYOHKKsrssdK.",
    "...HYYHKsrsssmK.",
    "....HHHKsssssdK.",
    ".......KsssKKK..",
    "....CCcKsdKcC...",
    "...CccclKKlcccC.",
};
// clang-format on

} // namespace

// Serves both lists of the catalogue: as the built-in MainIcon, and as the 32-pixel desktop icon
// from which the sizes 64 and up are enlarged.
QImage DrawMainIcon() {
    return ImageFromGrid(kMainIconArt, kMainIconPalette);
}

// Matches the size exactly and never scales. Another size needs its own grid, a case here and a
// place in the size list of DrawDesktopIcons.
QImage DrawSmallMainIcon(int size) {
    switch (size) {
    case 16:
        return ImageFromGrid(kMainIconArt16, kMainIconPalette);
    case 22:
        return ImageFromGrid(kMainIconArt22, kMainIconPalette);
    case 24:
        return ImageFromGrid(kMainIconArt24, kMainIconPalette);
    default:
        // A size of 32 ends here too, because that drawing belongs to DrawMainIcon. In
        // draw_pictures the exception travels up to main, which prints the message and returns 1.
        throw std::invalid_argument("the program icon is not drawn at " + std::to_string(size));
    }
}

} // namespace draw
