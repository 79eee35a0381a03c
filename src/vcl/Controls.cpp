#include "Controls.h"

#include "ActnList.h"
#include "Forms.h"
#include "qt/FormAccessible.h"
#include "qt/FormWindow.h"
#include "qt/NativeControl.h"
#include "qt/QtConversions.h"

#include <QMouseEvent>

namespace vcl {

TControl::TControl(TForm& parent) : parent_(parent) {}

void TControl::SetBounds(TRect bounds) {
    // While a fit is pending the stored size may be out of date, so equal bounds do not prove that
    // nothing changed.
    if (bounds == bounds_ && !fitPending_) {
        return;
    }
    // The old place must be repainted before it is forgotten: moving a 20 wide painted control
    // from 10 to 50 clears 10 to 30 here, and Changed covers 50 to 70.
    parent_.InvalidateRect(bounds_);
    bounds_ = bounds;
    Changed();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    Changed();
    qt::AccessibleVisibilityChanged(*this);
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    Changed();
}

const TFont& TControl::Font() const {
    return font_ ? *font_ : parent_.Font();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    Changed();
}

void TControl::ParentFontChanged() {
    if (!font_) {
        Changed();
    }
}

void TControl::SetFontColor(TColor color) {
    // Starts from the font in effect, perhaps the form's. The control owns the copy afterwards and
    // no longer follows the form's font.
    TFont font = Font();
    font.Color = color;
    SetFont(font);
}

TColor TControl::Color() const {
    return color_ ? *color_ : parent_.Color();
}

void TControl::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TControl::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    Changed();
    // The name a screen reader hears is the caption, or for a label with a name of its own both.
    qt::AccessibleNameChanged(*this);
}

void TControl::SetAccessibleName(const AnsiString& name) {
    accessibleName_ = name;
    Changed();
    qt::AccessibleNameChanged(*this);
}

TGraphicControl::TGraphicControl(TForm& parent) : TControl(parent) {}

void TGraphicControl::Click() {
    if (action_ != nullptr) {
        action_->ExecuteFrom(*this);
    }
}

void TGraphicControl::Changed() {
    Parent().InvalidateRect(BoundsRect());
}

TWinControl::TWinControl(TForm& parent) : TControl(parent) {}

// Defined here because deleting the native widget needs its complete type.
TWinControl::~TWinControl() = default;

void TWinControl::AttachNative(std::unique_ptr<TNativeWidget> native) {
    native_ = std::move(native);
    QWidget& widget = native_->Widget();
    widget.setParent(&Parent().Window());
    // Pointer events over a windowed control stay with it; the form's own handler is only for its
    // bare background.
    widget.setAttribute(Qt::WA_NoMousePropagation);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    widget.show();
}

void TWinControl::SetTabOrder(int order) {
    tabOrder_ = order;
}

bool TWinControl::Focused() const {
    return native_->Widget().hasFocus();
}

void TWinControl::SetFocus() {
    native_->Widget().setFocus(Qt::OtherFocusReason);
}

void TWinControl::Changed() {
    QWidget& widget = native_->Widget();
    const TRect& r = BoundsRect();
    widget.setGeometry(r.Left, r.Top, r.Width, r.Height);
    widget.setVisible(Visible());
    widget.setFont(qt::ToQFont(Font()));
    // Set even for the default: a widget without a cursor of its own shows its window's, which
    // is the one of the painted control the pointer last crossed.
    widget.setCursor(qt::ToQtCursor(Cursor()));
    // Qt's own interface of the widget reads this name; set only when it differs, since every
    // setting is announced.
    const QString accessibleName = qt::ToQString(AccessibleName());
    if (widget.accessibleName() != accessibleName) {
        widget.setAccessibleName(accessibleName);
    }
}

bool TMouseMoveForwarder::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove && control_.OnMouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint at = move->position().toPoint();
        const TShiftState shift = qt::ShiftOf(*move);
        Application->Guard([&] { control_.OnMouseMove(&control_, shift, at.x(), at.y()); });
    }
    // The event is not consumed, so the native widget still handles the move itself, such as for
    // selecting text.
    return false;
}

} // namespace vcl
