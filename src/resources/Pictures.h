#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The program's pictures, built in as PNG files: the program icon ("MainIcon"), the two generate
// pictures ("GenerateRed", "GenerateMagenta"), the six toolbar icons ("Expand", "Collapse",
// "Open", "Save", "Information", "Author") and the author's portrait ("AuthorPortrait"). The
// program icon also comes in the other sizes a window manager may show ("MainIcon-16" to
// "MainIcon-128"). Decoding them is left to the caller.
namespace resources {

// The PNG bytes of the picture of that name (its file name without ".png"), or nothing when the
// program has no picture of that name. The bytes live as long as the program.
std::optional<std::span<const unsigned char>> FindPicture(std::string_view name);

// The PNG bytes of the icon of that name followed by those of its other sizes ("<name>-<pixels>"),
// or nothing when the program has no picture of that name.
std::vector<std::span<const unsigned char>> FindIconSizes(std::string_view name);

} // namespace resources
