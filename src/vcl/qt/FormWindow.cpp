#include "FormWindow.h"

#include "ActiveWindowFollowsKeyboard.h"
#include "FormAccessible.h"
#include "FormKeys.h"
#include "Images.h"
#include "QtConversions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace vcl {

TForm::TWindow::TWindow(TForm& form) : form_(form) {
    qt::InstallFormAccessibility();
    qt::InstallFormKeys();
    qt::InstallActiveWindowFollowsKeyboard();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The native controls draw in the colours the layout was designed against, on every theme.
    setPalette(qt::StandardSchemePalette());
}

void TForm::TWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Pictures keep their pixels when the screen scales the window: no smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QColor windowColor = qt::ToQColor(form_.Color());
    for (const QRect& rect : event->region()) {
        painter.fillRect(rect, windowColor);
    }
    TCanvas canvas(painter, windowColor);
    const QRect dirty = event->rect();
    for (const TGraphicControl* control : form_.GraphicControls()) {
        // A control that starts below or right of the dirty area is not drawn, nor measured (a
        // label below the fold loads its font only once the window is expanded).
        if (!control->Visible() || control->Left() > dirty.right() ||
            control->Top() > dirty.bottom()) {
            continue;
        }
        const TRect& r = control->BoundsRect();
        const QRect area(r.Left, r.Top, r.Width, r.Height);
        // By the dirty region, not its bounding box: a click changes two labels far apart, and
        // the pictures between them need no drawing.
        if (!event->region().intersects(area)) {
            continue;
        }
        painter.save();
        painter.setClipRect(area);
        control->Paint(canvas);
        painter.restore();
    }
}

void TForm::TWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    TGraphicControl* control = form_.GraphicControlAt(at.x(), at.y());
    setCursor(qt::ToQtCursor(control != nullptr ? control->Cursor() : crDefault));
    const TShiftState shift = qt::ShiftOf(*event);
    if (control != nullptr) {
        if (control->OnMouseMove) {
            Application->Guard([&] {
                control->OnMouseMove(control, shift, at.x() - control->Left(),
                                     at.y() - control->Top());
            });
        }
    } else if (form_.OnMouseMove) {
        Application->Guard([&] { form_.OnMouseMove(&form_, shift, at.x(), at.y()); });
    }
}

void TForm::TWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        pressed_ = form_.GraphicControlAt(at.x(), at.y());
    }
}

void TForm::TWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    TGraphicControl* control = std::exchange(pressed_, nullptr);
    const QPoint at = event->position().toPoint();
    if (control != nullptr && control->Visible() &&
        control->BoundsRect().Contains(at.x(), at.y())) {
        control->Click();
    }
}

void TForm::TWindow::RememberActiveWindow() {
    QWidget* active = QApplication::activeWindow();
    cameFrom_ = active != this ? active : nullptr;
}

void TForm::TWindow::GiveBackKeyboard() {
    if (cameFrom_ != nullptr && cameFrom_->isVisible()) {
        cameFrom_->activateWindow();
    }
    cameFrom_ = nullptr;
}

void TForm::TWindow::closeEvent(QCloseEvent* event) {
    if (Application->MainForm() == &form_) {
        event->accept();
        Application->Terminate();
        return;
    }
    // A secondary form is only hidden, never destroyed.
    event->ignore();
    form_.Hide();
}

void TForm::TWindow::showEvent(QShowEvent* event) {
    // A window without a title bar still has a title on Wayland, where the desktop's window list
    // and switcher show it: the name a person knows the window by, never its design caption,
    // which no one was meant to see. On X the desktops leave such windows out of their lists.
    if (windowFlags().testFlag(Qt::FramelessWindowHint) &&
        QGuiApplication::platformName() == QLatin1String("wayland") && windowHandle() != nullptr) {
        const QString program = qt::ToQString(Application->Title());
        const QString own = accessibleName();
        windowHandle()->setTitle(own.isEmpty() ? program : own + QStringLiteral(" — ") + program);
    }
    QWidget::showEvent(event);
}

void TForm::TWindow::changeEvent(QEvent* event) {
    // The title bar Qt draws itself on Wayland offers to maximise every window; a window of fixed
    // size keeps its size, and the button, turned into "restore", would then do nothing. The
    // window stays as it is, and the button stays what it was.
    if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMaximized) &&
        minimumSize() == maximumSize()) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    QWidget::changeEvent(event);
}

} // namespace vcl
