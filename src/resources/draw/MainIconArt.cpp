// The program and window icon: a cartoon face in profile, looking right, with spiky yellow hair.
// Letters: K face outline, s d l skin (mid, shade, light), H Y O L hair (outline, mid, shade,
// light), w b eye, m mouth, r cheek, c C shirt.

#include "Drawings.h"
#include "PixelArt.h"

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

// The picture is as wide as a row is long and as high as there are rows. ImageFromGrid compares
// the rows only with one another, so keeping the grid square, 32 rows of 32 letters, is up to
// whoever edits it. The eye shows how letters become pixels: rows 14 and 15, counted from 0, hold
// "wwb" in columns 20 to 22, stored as palette indexes 9, 9 and 10. An edit here also changes the
// 64 to 512 pixel desktop icons, which are enlarged from this drawing.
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
// clang-format on

} // namespace

QImage DrawMainIcon() {
    return ImageFromGrid(kMainIconArt, kMainIconPalette);
}

} // namespace draw
