// The open picture: a folder with a red splash on its front and a cluster of small eyes in the
// middle of the splash.
// Letters: K outline, h f F folder (highlight, front, back), r R q splash (mid, shade, light),
// w k eyes.

#include "Drawings.h"
#include "PixelArt.h"

#include <string_view>

namespace draw {

namespace {
// clang-format off
constexpr PaletteEntry kOpenPalette[] = {
    {'.', kTransparent},
    {'K', 0xff5c3a08},
    {'f', 0xfff2c24c},
    {'F', 0xffd49a2c},
    {'h', 0xffffe49a},
    {'r', 0xffd81818},
    {'R', 0xff8c0c0c},
    {'q', 0xffff6050},
    {'w', 0xffffffff},
    {'k', 0xff101010},
};

constexpr std::string_view kOpenArt[] = {
    "................................",
    "................................",
    "................................",
    "................................",
    ".KKKKKKKKK......................",
    "KhhhhhhhhhK.....................",
    "KhFFFFFFFFhKKKKKKKKKKKKKKKKKKK..",
    "KhFFFFFFFFFFFFFFFFFFFFFFFFFFFFK.",
    "KhFFFFFFFFFFFFFFFFFFFFFFFFFFFFK.",
    "KhFFKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
    "KhFFKhhhhhhhhhhrhhhhhhhhhhhhhhhK",
    "KhFFKhffffrffffrrffffrfffffffffK",
    "KhFFKhfffffrffrrrrffrfffrffffffK",
    "KhFKhfffffffrrrrrrrrrffffffffffK",
    "KhFKhffffrfrqqrrrrrrrrfrffffffK.",
    "KhFKhfffffrqqrrrrrrrrrrfffffffK.",
    "KhFKhfffrrrqrwwrrrwwrrrrffffffK.",
    "KhFKhffrffrrrwkrrrkwrrRrfrffffK.",
    "KhKhffffffrrrrrrwwrrrrRrffffffK.",
    "KhKhfffffrrrwwrrkwrrwwRRfffffK..",
    "KhKhffffffrrkwrrrrrrkwRrfffffK..",
    "KhKhffffrrrrrrrrwwrrrrRRrrfffK..",
    "KhKhffffffrrRrrrwkrrrRRrfffffK..",
    "KKhffffffrfrRRrrrrrRRRrfrffffK..",
    "KKhfffffffffrrRRrRRRrfffffffK...",
    "KKhffffffffrffrRrffrffffffffK...",
    "KKhfffffffffffrfffffffffffffK...",
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKK...",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

} // namespace

QImage DrawOpenIcon() {
    return ImageFromGrid(kOpenArt, kOpenPalette);
}

} // namespace draw
