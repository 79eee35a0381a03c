#pragma once

// The pictures the layer's tests register (LayerPictures.cpp): plain squares of one colour, and an
// icon with one other size.

struct TLayerPicture {
    const char* Name;
    int Size;
    unsigned Argb;
};

inline constexpr TLayerPicture kLayerPictures[] = {
    {"Red", 41, 0xffff0000},
    {"Green", 41, 0xff00ff00},
    {"Icon", 32, 0xff0000ff},
    {"Icon-16", 16, 0xff0000ff},
};
