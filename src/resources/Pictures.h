#pragma once

#include "vcl/core/Resources.h"

#include <span>

// The program's pictures, built in as PNG files: the program icon ("MainIcon"), the two generate
// pictures ("GenerateRed", "GenerateMagenta"), the six toolbar icons ("Expand", "Collapse",
// "Open", "Save", "Information", "Author") and the author's portrait ("AuthorPortrait"). The
// program icon also comes in the other sizes a window manager may show ("MainIcon-16" to
// "MainIcon-128"). The program registers them with the layer at start-up.
namespace resources {

std::span<const vcl::TPictureResource> ProgramPictures();

} // namespace resources
