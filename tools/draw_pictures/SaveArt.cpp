// The save picture: a floppy disk, opaque to every edge.
// Letters: K outline, b B d body (mid, light, shade), s S D shutter, k write-protect hole, w l r
// label (paper, ruling, band).

#include "Drawings.h"
#include "PixelArt.h"

#include <string_view>

namespace draw {

namespace {
// clang-format off
constexpr PaletteEntry kSavePalette[] = {
    {'K', 0xff0a0f26},
    {'b', 0xff24408c},
    {'B', 0xff3a5cb4},
    {'d', 0xff16285c},
    {'s', 0xffc4cad2},
    {'S', 0xffe8ecf0},
    {'D', 0xff7c8490},
    {'k', 0xff06091a},
    {'w', 0xfff8f8f4},
    {'l', 0xff8ca8d8},
    {'r', 0xffd03030},
};

constexpr std::string_view kSaveArt[] = {
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
    "KBBBBBBKSSSSSSSSSSSSSSSSDKBBBBdK",
    "KBbbbbbKSssssssssKKKKsssDKbbbbbK",
    "KBbbbbbKSssssssssKDDKsssDKbbbbdK",
    "KBbbbbbKSssssssssKDDKsssDKbbbbdK",
    "KBbbbbbKSssssssssKDDKsssDKbbbbdK",
    "KBbbbbbKSssssssssKDDKsssDKbbbbdK",
    "KBbbbbbKSssssssssKDDKsssDKbbbbdK",
    "KBbbbbbKSssssssssKKKKsssDKbbbbdK",
    "KBbbbbbKSssssssssssssssDDKbbbbdK",
    "KBbbbbbKDDDDDDDDDDDDDDDDDKbbbbdK",
    "KBbbbbbbKKKKKKKKKKKKKKKKKbbbbbdK",
    "KBbbbbbbbbbbbbbbbbbbbbbbbbbbbbdK",
    "KBbbbKKKKKKKKKKKKKKKKKKKKKKbbbdK",
    "KBbbKrrrrrrrrrrrrrrrrrrrrrrKbbdK",
    "KBbbKrrrrrrrrrrrrrrrrrrrrrrKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBbbKwwllllllllllllllllllwwKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBbbKwwllllllllllllllllllwwKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBbbKwwllllllllllllllllllwwKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KkkbKwwllllllllllllllllllwwKbbdK",
    "KkkbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBbbKwwwwwwwwwwwwwwwwwwwwwwKbbdK",
    "KBddKwwwwwwwwwwwwwwwwwwwwwwKdddK",
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
};
// clang-format on

} // namespace

QImage DrawSaveIcon() {
    return ImageFromGrid(kSaveArt, kSavePalette);
}

} // namespace draw
