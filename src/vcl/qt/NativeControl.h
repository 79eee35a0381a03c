#pragma once

#include "vcl/Controls.h"

#include <QObject>
#include <QWidget>

namespace vcl {

// The native side of a windowed control: its widget, placed on its form's window.
class TWinControl::TNativeWidget {
public:
    virtual ~TNativeWidget() = default;
    virtual QWidget& Widget() = 0;
};

// Hands pointer movements over a windowed control's widget to the control's OnMouseMove, and
// leaves the widget its own handling of them.
class TMouseMoveForwarder : public QObject {
public:
    TMouseMoveForwarder(TControl& control, QObject* parent) : QObject(parent), control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TControl& control_;
};

} // namespace vcl
