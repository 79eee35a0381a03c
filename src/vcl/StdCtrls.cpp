#include "StdCtrls.h"

#include "Forms.h"
#include "qt/Images.h"
#include "qt/NativeControl.h"
#include "qt/QtConversions.h"
#include "qt/ShapedCaption.h"

#include <QCheckBox>
#include <QPainter>

namespace vcl {

TLabel::TLabel(TForm& parent)
    : TGraphicControl(parent), shaped_(std::make_unique<qt::TShapedCaption>()) {}

TLabel::~TLabel() = default;

// Sized to the caption in its font, as when the window is created.
TRect TLabel::Fitted() const {
    const QSize size = shaped_->Size(Caption(), Font());
    return {Left(), Top(), size.width(), size.height()};
}

void TLabel::Changed() {
    // Measuring loads the font; on a hidden window (a card while the program starts) that waits
    // until the size is asked for or the window is painted.
    if (!Parent().Visible()) {
        FitLater();
        return;
    }
    const TRect fitted = Fitted();
    if (fitted != BoundsRect()) {
        SetBounds(fitted);
        return;
    }
    TGraphicControl::Changed();
}

void TLabel::Paint(TCanvas& canvas) const {
    const TRect& r = BoundsRect();
    canvas.Painter.fillRect(r.Left, r.Top, r.Width, r.Height, canvas.WindowColor);
    canvas.Painter.setPen(qt::ToQColor(Font().Color));
    shaped_->For(Caption(), Font()).draw(&canvas.Painter, QPointF(r.Left, r.Top));
}

namespace {

// The whole rectangle of the control answers a click, not only the box and its caption.
class TWholeAreaCheckBox : public QCheckBox {
protected:
    bool hitButton(const QPoint& at) const override { return rect().contains(at); }
};

class TCheckBoxNative : public TWinControl::TNativeWidget {
public:
    QWidget& Widget() override { return box; }
    TWholeAreaCheckBox box;
};

} // namespace

TCheckBox::TCheckBox(TForm& parent) : TWinControl(parent) {
    auto native = std::make_unique<TCheckBoxNative>();
    QCheckBox& box = native->box;
    box.setFocusPolicy(Qt::StrongFocus);
    box.setMouseTracking(true);
    // Buttons fill with the button colour by default; the check box shows its window's colour.
    box.setBackgroundRole(QPalette::Window);
    box.setAutoFillBackground(true);
    QObject::connect(&box, &QCheckBox::toggled, [this] {
        if (OnClick) {
            Application->Guard([&] { OnClick(this); });
        }
    });
    AttachNative(std::move(native));
    box.installEventFilter(new TMouseMoveForwarder(*this, &box));
}

bool TCheckBox::Checked() const {
    return static_cast<QCheckBox&>(Native().Widget()).isChecked();
}

void TCheckBox::SetChecked(bool checked) {
    static_cast<QCheckBox&>(Native().Widget()).setChecked(checked);
}

void TCheckBox::Changed() {
    TWinControl::Changed();
    auto& box = static_cast<QCheckBox&>(Native().Widget());
    box.setText(qt::ToQString(Caption()));
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, qt::ToQColor(Color()));
    palette.setColor(QPalette::WindowText, qt::ToQColor(Font().Color));
    palette.setColor(QPalette::ButtonText, qt::ToQColor(Font().Color));
    box.setPalette(palette);
}

} // namespace vcl
