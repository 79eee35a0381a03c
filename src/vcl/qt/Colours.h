#pragma once

// The layer's colours as Qt's: system colours from the application's palette.

#include "vcl/Graphics.h"

#include <QColor>

namespace vcl::qt {

QColor ToQColor(TColor color);

} // namespace vcl::qt
