// The program information picture: a cartoon bird's head with a red crest and a yellow beak. It
// keeps to a 16-colour palette, transparency included.
// Letters: K outline, b B c feathers (mid, shade, light), w k eye, r R q crest, y Y beak, p cheek.

#include "Drawings.h"
#include "PixelArt.h"

#include <string_view>

namespace draw {

namespace {
// clang-format off
constexpr PaletteEntry kInformationPalette[] = {
    {'.', kTransparent},
    {'K', 0xff1a2a40},
    {'b', 0xff3fa0e0},
    {'B', 0xff2070b0},
    {'c', 0xff9ad4ff},
    {'w', 0xffffffff},
    {'k', 0xff101010},
    {'r', 0xffe02020},
    {'R', 0xff901010},
    {'q', 0xffff7a60},
    {'y', 0xffffd800},
    {'Y', 0xffd09000},
    {'p', 0xfff4a0b0},
};

constexpr std::string_view kInformationArt[] = {
    "...K......K.....................",
    "..KqK....KqK.....K..............",
    "...KqK...KqrK...KqK.............",
    "...KqrK..KqrRK..KqK.............",
    "....KqrKKKqrrK.KqrK.............",
    ".....KqrRKKqrrKKqrRK............",
    "K....KrrrRKqrrRKqrRK............",
    "qKKK..KrrrRKrrRKrrRK............",
    "KqrrKKKrrrRKrrRKrrRK............",
    ".KrrrRRKrrRKrrRKrrRK............",
    "..KrrrRRKKKKKKKKKKKK............",
    "...KrrRKKccbbbbbbbbbK...........",
    "....KRKKcbbbbbbbbbbbbK..........",
    ".....KKcbbbbbbbbKKKKbbK.........",
    ".....KcbbbbbbbbKwwwwKbbK........",
    "....KcbbbbbbbbKwwwwwwKbbKK......",
    "....KcbbbbbbbbKwwwwkkKbyyyKKK...",
    "....KcbbbbbbbbKwwwkkkKyyyyyyyKK.",
    "....KcbbbbbbbbKwwwkkkKyyyyyyyyyK",
    "...KcbbbbbbbbbKwwwwwwKyyyyyyyYYK",
    "....KbbbbbbbbbbKwwwwKbYYYYYYKKK.",
    "....KbbbbbbbbbbbKKKKbbKKKKKKK...",
    "....KbbbbbpppbbbbbbbbbYYYYYYK...",
    "....KbbbbbbpppbbbbbbbbYYYYKKK...",
    "....KBbbbbbbbbbbbbbbbbYYKK......",
    ".....KBbbbbbbbbbbbbbbbbK........",
    "......KBbbbbbbbbbbbbbbK.........",
    ".......KBBbbbbbbbbbbBK..........",
    "........KBBBbbbbbbBBK...........",
    ".........KbBBBBBBBbK............",
    ".........KbbbbbbbbbK............",
    "..........KbbBbBbbK.............",
};
// clang-format on

} // namespace

QImage DrawInformationIcon() {
    return ImageFromGrid(kInformationArt, kInformationPalette);
}

} // namespace draw
