#pragma once

// The native widgets behind forms and windowed controls, for tests and benchmarks that drive them
// through Qt's own event routing. It reaches into the layer's private Qt side, which the program's
// units never see.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/qt/FormWindow.h"
#include "vcl/qt/NativeControl.h"

#include <QWidget>

namespace vcl {

inline QWidget& WidgetOf(const TForm& form) {
    return form.Window();
}
inline QWidget& WidgetOf(const TWinControl& control) {
    return control.Native().Widget();
}

} // namespace vcl
