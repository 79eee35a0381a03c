#include "Forms.h"

#include "Controls.h"
#include "qt/FormWindow.h"
#include "qt/Images.h"
#include "qt/NativeControl.h"
#include "qt/QtConversions.h"
#include "vcl/core/ZOrder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace vcl {

TForm::TForm() : window_(std::make_unique<TWindow>(*this)) {
    UpdateWindowFlags();
}

TForm::~TForm() {
    // Components hold native widgets that are children of the window: release them first.
    windowedControls_.clear();
    graphicControls_.clear();
    components_.clear();
}

void TForm::SetCaption(const AnsiString& caption) {
    caption_ = caption;
    window_->setWindowTitle(qt::ToQString(caption));
}

int TForm::Left() const {
    return window_->frameGeometry().left();
}
int TForm::Top() const {
    return window_->frameGeometry().top();
}

void TForm::SetPlacement(TPosition position, int left, int top) {
    position_ = position;
    if (position == poDesigned) {
        window_->move(left, top);
        placed_ = true;
    }
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    window_->setFixedSize(width, height);
}

namespace {
int FrameHeight(const QWidget& window, TBorderStyle style) {
    if (style == bsNone) {
        return 0;
    }
    const int reported = window.frameGeometry().height() - window.geometry().height();
    return reported > 0 ? reported : kDesignFrameHeight;
}
} // namespace

int TForm::Height() const {
    return clientHeight_ + FrameHeight(*window_, borderStyle_);
}

void TForm::SetHeight(int height) {
    SetClientSize(clientWidth_, std::max(0, height - FrameHeight(*window_, borderStyle_)));
}

void TForm::SetBorder(TBorderStyle style, TBorderIcons icons) {
    borderStyle_ = style;
    borderIcons_ = icons;
    UpdateWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    UpdateWindowFlags();
}

void TForm::BelongTo(TForm& mainForm) {
    mainForm_ = &mainForm;
    UpdateWindowFlags();
}

void TForm::UpdateWindowFlags() {
    // A window that belongs to another is a dialog window transient for it, which taskbars,
    // pagers and window switchers leave out.
    Qt::WindowFlags flags = mainForm_ != nullptr ? Qt::Dialog : Qt::Window;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_.SystemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
    }
    if (formStyle_ == fsStayOnTop) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    const bool wasVisible = window_->isVisible();
    window_->setWindowFlags(flags);
    if (wasVisible) {
        window_->show();
    }
}

void TForm::SetIcon(std::string_view iconName) {
    window_->setWindowIcon(qt::LoadWindowIcon(iconName));
}

void TForm::SetColor(TColor color) {
    color_ = color;
    window_->update();
}

void TForm::SetFont(const TFont& font) {
    // Every control takes its font from here and sets it on its own widget; the window's Qt font
    // would only make each new control's widget lay out once more in a face that nothing shows.
    font_ = font;
    for (const auto& component : components_) {
        if (auto* control = dynamic_cast<TControl*>(component.get())) {
            control->ParentFontChanged();
        }
    }
}

bool TForm::Visible() const {
    return window_->isVisible();
}

void TForm::Show() {
    if (window_->isVisible()) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    window_->RememberActiveWindow();
    if (!placed_) {
        // Centred on the primary screen with the outer size, the first time only.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int outerHeight = Height();
        window_->move(screen.left() + std::max(0, (screen.width() - clientWidth_) / 2),
                      screen.top() + std::max(0, (screen.height() - outerHeight) / 2));
        placed_ = true;
    }
    if (OnShow) {
        Application->Guard([&] { OnShow(this); });
    }
    if (mainForm_ != nullptr) {
        window_->winId();
        mainForm_->Window().winId();
        window_->windowHandle()->setTransientParent(mainForm_->Window().windowHandle());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    // The first control in tab order takes the focus when the window is activated.
    TWinControl* first = nullptr;
    for (TWinControl* control : windowedControls_) {
        if (control->TabOrder() >= 0 &&
            (first == nullptr || control->TabOrder() < first->TabOrder())) {
            first = control;
        }
    }
    if (first != nullptr && window_->focusWidget() == nullptr) {
        first->SetFocus();
    }
}

void TForm::Hide() {
    if (!window_->isVisible()) {
        return;
    }
    // The keyboard goes back to the window it came from, to the control that had it there, so
    // that a keyboard user is not left in no window at all.
    const bool hadKeyboard = window_->isActiveWindow();
    window_->hide();
    if (hadKeyboard) {
        window_->GiveBackKeyboard();
    }
    if (OnHide) {
        Application->Guard([&] { OnHide(this); });
    }
}

void TForm::Close() {
    window_->close();
}

TAction* TForm::FindShortCut(const TShortCut& key) const {
    if (TAction* own = actions_.Find(key)) {
        return own;
    }
    return mainForm_ != nullptr ? mainForm_->Actions().Find(key) : nullptr;
}

TGraphicControl* TForm::GraphicControlAt(int x, int y) const {
    return TopmostAt(graphicControls_, x, y);
}

void TForm::InvalidateRect(const TRect& area) {
    window_->update(area.Left, area.Top, area.Width, area.Height);
}

void TForm::ControlChanged(TControl& control) {
    if (auto* graphic = dynamic_cast<TGraphicControl*>(&control)) {
        InvalidateRect(graphic->BoundsRect());
    }
}

void TForm::Adopt(std::unique_ptr<TComponent> component) {
    if (auto* graphic = dynamic_cast<TGraphicControl*>(component.get())) {
        graphicControls_.push_back(graphic);
    } else if (auto* windowed = dynamic_cast<TWinControl*>(component.get())) {
        windowedControls_.push_back(windowed);
        // Windowed controls lie above every graphic control; the tab chain follows tab order.
        windowed->Native().Widget().raise();
    }
    components_.push_back(std::move(component));
}

} // namespace vcl
