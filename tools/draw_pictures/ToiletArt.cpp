// The expand and collapse pictures: a grey toilet with a plunger beside it, and the same toilet
// come to life, with sunglasses on its tank, green spiky hair and arms, holding the plunger.
// Letters: K outline, W g G D porcelain (highlight, light, mid, shade), n N handle, r R p plunger
// cup; in the living toilet also V v u hair, S s sunglasses, m mouth.

#include "Drawings.h"
#include "PixelArt.h"

#include <string_view>

namespace draw {

namespace {
// clang-format off
constexpr PaletteEntry kExpandPalette[] = {
    {'.', kTransparent},
    {'K', 0xff3c4248},
    {'W', 0xfff4f7fa},
    {'g', 0xffcdd2d7},
    {'G', 0xffa3aab1},
    {'D', 0xff737b83},
    {'n', 0xffc08040},
    {'N', 0xff7a4a1c},
    {'r', 0xffe02828},
    {'R', 0xff901010},
    {'p', 0xffff8080},
};

constexpr std::string_view kExpandArt[] = {
    "................................",
    "..........................KK....",
    ".........................KnnK...",
    ".........................KnNK...",
    "KKKKKKKKKKKKK............KnNK...",
    "KWWWWWWWWWWgK............KnNK...",
    "KKKKKKKKKKKKK............KnNK...",
    ".KWWggggggGK.............KnNK...",
    ".KWggggggggGKK...........KnNK...",
    ".KWggggggggKWgK..........KnNK...",
    ".KWggggggggGKK...........KnNK...",
    ".KWggggggggGK............KnNK...",
    ".KWggggggggGK............KnNK...",
    ".KWggggggggGK............KnNK...",
    ".KWggggggggGK............KnNK...",
    ".KWggggggggGKKKKKKKKKKK..KnNK...",
    ".KWggggggggGWWWWWWWWWWgK.KnNK...",
    ".KWggggggggKKKKKKKKKKKKK.KnNK...",
    ".KWgggggggWgggggggggggGK.KnNK...",
    ".KGGGGGGGGWggggggggggggK.KnNK...",
    "..KKKKKKKWgggggggggggGGK.KnNK...",
    "........KWgggggggggggGK.KKrrKK..",
    "........KWggggggggggGGKKrpprrRK.",
    ".........KGgggggggGGDK.KrprrrRK.",
    "..........KKKgggggGDK.KrpprrrrRK",
    "............KWggggGDK.KrprrrrrRK",
    "............KWgggggDK.KrrrrrrRRK",
    "...........KWggggggGDK.KKKKKKKKK",
    "..........KWgggggggGGDK.........",
    "..........KGGGGGGGGGGDK.........",
    "...........KKKKKKKKKKK..........",
    "................................",
};

constexpr PaletteEntry kCollapsePalette[] = {
    {'.', kTransparent},
    {'K', 0xff3c4248},
    {'W', 0xfff4f7fa},
    {'g', 0xffcdd2d7},
    {'G', 0xffa3aab1},
    {'D', 0xff737b83},
    {'n', 0xffc08040},
    {'N', 0xff7a4a1c},
    {'r', 0xffe02828},
    {'R', 0xff901010},
    {'p', 0xffff8080},
    {'V', 0xff1c6a10},
    {'v', 0xff3cc828},
    {'u', 0xffa0f070},
    {'S', 0xff141414},
    {'s', 0xff7090b8},
    {'m', 0xff902020},
};

constexpr std::string_view kCollapseArt[] = {
    "......V.........................",
    ".V...VuV...VV.............KK....",
    "VuV.VvvV..VuvV...........KnnK...",
    "VvvVVvvvVVvvvVVV.........KnNK...",
    ".VvvvvvvvvvvvvV..........KnNK...",
    "KKKKKKKKKKKKK............KnNK...",
    "KWWWWWWWWWWgK............KnNK...",
    "KKKKKKKKKKKKK............KnNK...",
    ".KWWggggggGK.............KnNK...",
    "SSSSSSSSSSSSSS...........KnNK...",
    ".SssSSSgSssSSS...........KnNK...",
    ".SsSSSKgKSsSSK...........KnNK...",
    ".KSSSKggggSSSK...........KnNK...",
    ".KWggggggggGK............KnNK...",
    ".KWgKgggggKGK............KnNK...",
    ".KWggKmmmKgGK............KnNK...",
    ".KWgggKKKggGKKKKKKKKKKK..KnNK...",
    ".KWggggggggGWWWWWWWWWWgK.KnNK...",
    ".KWggggggggKKKKKKKKKKKKKKKWWKK..",
    ".KWgggggggWgggggggggggGKgKWWWWK.",
    ".KGGGGGGGGWggggggggggggKgKWWWWK.",
    "..KKKKKKKWgggggggggggGGKKKWWWK..",
    "......KKKWgggggggggggGK..KnNK...",
    ".....KgggKWgggggggggGGK.KKrrKK..",
    "....KgggGKKgggggggGGDKKrpprrRK..",
    "...KgggGK..KKgggggGDKKrprrrrRK..",
    ".KKWWGK.....KWggggGDKKpprrrrrRK.",
    "KWWWWWK.....KWgggggDKKrprrrrrRK.",
    "KWWWWK.....KWggggggGDKrrrrrrRRK.",
    ".KKKK.....KWgggggggGGDKKKKKKKKK.",
    "..........KGGGGGGGGGGDK.........",
    "...........KKKKKKKKKKK..........",
};
// clang-format on

} // namespace

QImage DrawExpandIcon() {
    return ImageFromGrid(kExpandArt, kExpandPalette);
}

QImage DrawCollapseIcon() {
    return ImageFromGrid(kCollapseArt, kCollapsePalette);
}

} // namespace draw
