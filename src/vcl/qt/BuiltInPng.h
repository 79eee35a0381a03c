#pragma once

#include <QImage>
#include <span>

namespace vcl::qt {

// Decodes one of the program's built-in pictures, which are all PNG. Reading them as PNG alone,
// without guessing the format, keeps Qt from loading every image plug-in (and the libraries behind
// them). A null image when the bytes do not decode.
QImage DecodeBuiltInPng(std::span<const unsigned char> png);

} // namespace vcl::qt
