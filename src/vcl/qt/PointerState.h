#pragma once

// The keys and buttons held during a pointer event, as the layer's handlers receive them.

#include "vcl/Classes.h"

#include <QMouseEvent>

namespace vcl::qt {

TShiftState ShiftOf(const QMouseEvent& event);

} // namespace vcl::qt
