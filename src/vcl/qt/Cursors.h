#pragma once

// The layer's cursors as Qt's shapes.

#include "vcl/Graphics.h"

#include <Qt>

namespace vcl::qt {

inline Qt::CursorShape ToQtCursor(TCursor cursor) {
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

} // namespace vcl::qt
