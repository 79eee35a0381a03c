#pragma once

// Conversions between Windows-1251 text and the encodings of the world outside the program: UTF-16
// for the screen and the clipboard, UTF-8 for file names. Bytes are never altered in the text
// itself; only what is shown differs.

#include "AnsiString.h"

#include <string>
#include <string_view>

namespace vcl {

std::u16string ToUtf16(std::string_view cp1251);
std::string ToUtf8(std::string_view cp1251);

// For text that comes from outside (file names in messages): characters Windows-1251 lacks become
// '?'. Malformed UTF-8 bytes also become '?'.
AnsiString FromUtf8Lossy(std::string_view utf8);

} // namespace vcl
