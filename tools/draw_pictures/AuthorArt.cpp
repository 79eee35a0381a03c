// The about-author picture: a cartoon man in sunglasses with a smoking cigarette.
// Letters: K outline, s d l skin, h H j hair, S g sunglasses, c C o O cigarette and ember, m M
// smoke, t T n jacket, w shirt, i mouth.

#include "Drawings.h"
#include "PixelArt.h"

#include <string_view>

namespace draw {

namespace {
// clang-format off
constexpr PaletteEntry kAuthorPalette[] = {
    {'.', kTransparent},
    {'K', 0xff3a2010},
    {'s', 0xfff2be8c},
    {'d', 0xffd08e5c},
    {'l', 0xffffddb8},
    {'h', 0xff5a3418},
    {'H', 0xff3a200c},
    {'j', 0xff8a5a34},
    {'S', 0xff141414},
    {'g', 0xff6a8cc0},
    {'c', 0xfff4f4f4},
    {'C', 0xffc8c8c0},
    {'o', 0xffff9020},
    {'O', 0xffd04010},
    {'m', 0xff8a8a8a},
    {'M', 0xffc8c8c8},
    {'t', 0xff3a4458},
    {'T', 0xff222838},
    {'n', 0xff5c6880},
    {'w', 0xfff0f0f0},
    {'i', 0xff8a2828},
};

constexpr std::string_view kAuthorArt[] = {
    "................................",
    "...........KKKKKKKK.............",
    ".........KKhjjjhhhhKK...........",
    "........KhjjhhhhhhhhhK..........",
    ".......KhjhhhhhhhhhhhhK.........",
    ".......KhhhhhhhhhhhhhhK.........",
    "......KhhhhhhhhhhhhhhhhK....m...",
    "......KhhhHhhhhhhhHhhhhK....m...",
    "......KhhhhsshhhhssshhhK..M..m..",
    "......KhhslssssssssssKhK.M...M..",
    ".....KKhKsssssssssssssKhKK..m...",
    "....KSSSSSSSSSSKSSSSSSSSSSKM....",
    "....KdKSgSSSSSSSSSgSSSSSKdKM....",
    "....KsKSSgSSSSKKSSSgSSSSKsK.m...",
    ".....KKsSSSSSSsssSSSSSSsKK..M...",
    ".......KsssssssdssssssssK..M....",
    ".......KssssssddsssssssK..m.....",
    ".......KsssssddddsssssK...M.....",
    "........KssssssssssssK...M......",
    "........KssssiiiiiccccCoO.......",
    ".........KsssssssssKKKKK........",
    "..........KssddddssK............",
    "...........KKssssKK.............",
    "........KKKKTKddKTKKKK..........",
    ".....KKKttttTwwwwTttttKKK.......",
    "...KKtttttttTwwwwTtttttttKK.....",
    "..KtnttttttttTwwTttttttttttK....",
    ".KtnttttttttttTTttttttttttttK...",
    ".KtnttttttttttttttttttttttttK...",
    "KtnttttttttttttttttttttttttttK..",
    "KtntttttttttttttttttttttttttttK.",
    "KtntttttttttttttttttttttttttttK.",
};
// clang-format on

} // namespace

QImage DrawAuthorIcon() {
    return ImageFromGrid(kAuthorArt, kAuthorPalette);
}

} // namespace draw
