/*
 * Copies a Qt mouse event's modifier and button flags into a TShiftState.
 */
#include "PointerState.h"

namespace vcl::qt {

TShiftState ShiftOf(const QMouseEvent& event) {
    const Qt::KeyboardModifiers keys = event.modifiers();
    // These are the buttons still held, so the release of the left button arrives with Left false.
    const Qt::MouseButtons buttons = event.buttons();
    return {.Shift = keys.testFlag(Qt::ShiftModifier),
            .Ctrl = keys.testFlag(Qt::ControlModifier),
            .Alt = keys.testFlag(Qt::AltModifier),
            .Left = buttons.testFlag(Qt::LeftButton),
            .Right = buttons.testFlag(Qt::RightButton),
            .Middle = buttons.testFlag(Qt::MiddleButton)};
}

} // namespace vcl::qt
