#pragma once

#include "vcl/Forms.h"

#include <QPointer>
#include <QWidget>

namespace vcl {

// The top-level window of a form: paints the form's graphic controls in creation order and routes
// pointer events to the topmost one under the pointer, or to the form over the bare background.
class TForm::TWindow : public QWidget {
public:
    explicit TWindow(TForm& form);
    TForm& Form() const { return form_; }

    // The window that had the keyboard when this one was shown, which gets it back when this one
    // goes while it has it, as a dialog gives it back to its owner.
    void RememberActiveWindow();
    void GiveBackKeyboard();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is a double click, which no picture or label handles,
    // not a second press that would make a second click.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TForm& form_;
    // The control a left button went down on; it gets the click if the button comes up over it.
    TGraphicControl* pressed_ = nullptr;
    QPointer<QWidget> cameFrom_;
};

} // namespace vcl
