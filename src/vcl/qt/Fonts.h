#pragma once

// The layer's fonts as Qt's: faces missing on Linux mapped to installed ones of the same widths.

#include "vcl/Graphics.h"

#include <QFont>

namespace vcl::qt {

QFont ToQFont(const TFont& font);

} // namespace vcl::qt
