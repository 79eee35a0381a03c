#pragma once

// The program's pictures as the layer finds them: by name, in a table of PNG files that the
// program hands the layer at start-up, as a program's resources are found by name. The layer
// itself carries none.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vcl {

struct TPictureResource {
    // The name the design data uses ("Save"); other sizes of an icon are "<name>-<pixels>".
    std::string_view Name;
    std::span<const unsigned char> Png;
};

// Adds a table of pictures, which must live as long as the program; the first table that has a
// name gives its picture.
void RegisterPictures(std::span<const TPictureResource> pictures);

// The PNG bytes of the picture of that name, or nothing.
std::optional<std::span<const unsigned char>> FindPicture(std::string_view name);

// The PNG bytes of the icon of that name followed by those of its other sizes ("<name>-<pixels>"),
// or nothing when no picture has that name.
std::vector<std::span<const unsigned char>> FindIconSizes(std::string_view name);

} // namespace vcl
