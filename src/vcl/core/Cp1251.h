#pragma once

// Text from outside the program (file names, system messages, both UTF-8) turned into
// Windows-1251. The other way, for the screen and the clipboard, is the layer's Qt part.

#include "AnsiString.h"

#include <string>
#include <string_view>

namespace vcl {

// For text that comes from outside (file names in messages): characters Windows-1251 lacks become
// '?'. Malformed UTF-8 bytes also become '?'.
AnsiString FromUtf8Lossy(std::string_view utf8);

} // namespace vcl
