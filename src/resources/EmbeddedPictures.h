#pragma once

#include <span>
#include <string_view>

// The pictures built into the program, generated from the PNG files at build time.
namespace resources::detail {

struct EmbeddedPicture {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

std::span<const EmbeddedPicture> EmbeddedPictures();

} // namespace resources::detail
