#pragma once

// The native widgets behind forms and windowed controls, for tests that drive them through Qt's
// own event routing. The program's units never include this.

#include "Controls.h"
#include "Forms.h"
#include "qt/FormWindow.h"
#include "qt/NativeControl.h"

#include <QWidget>

namespace vcl {

inline QWidget& WidgetOf(const TForm& form) {
    return form.Window();
}
inline QWidget& WidgetOf(const TWinControl& control) {
    return control.Native().Widget();
}

} // namespace vcl
