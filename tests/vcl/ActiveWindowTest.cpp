#include "support/QtAccess.h"
#include "support/WindowTesting.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// The window system moving the keyboard to `window`: the platform reports it as the window's
// focus event, whoever asked for it.
void KeyboardMovesTo(QWidget& window) {
    window.windowHandle()->requestActivate();
    QTest::qWait(20);
}

} // namespace

// A file dialog accepted with Return in the list of its name's completions closes under that
// list, and the window system gives the keyboard back to the form while the list is still up;
// the list closes a moment later. The form is then the active window again, its control focused,
// as after a dialog that closed with no popup open.
TEST(ActiveWindowTest, FormThatGotTheKeyboardWhileAPopupWasUpIsActiveOnceThePopupCloses) {
    TForm form;
    TCheckBox box(form);
    testing_support::ShowAndWait(form);
    QWidget& window = WidgetOf(form);
    KeyboardMovesTo(window);
    ASSERT_EQ(QApplication::focusWidget(), &WidgetOf(box));

    QWidget dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    KeyboardMovesTo(dialog);
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
    QWidget list(&dialog, Qt::Popup);
    list.show();
    ASSERT_EQ(QApplication::activePopupWidget(), &list);
    dialog.hide();
    KeyboardMovesTo(window);
    list.hide();

    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(box));
}
