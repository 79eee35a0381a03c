// What the title bar's buttons ask of the fixed-size main window. Qt's own title bar on Wayland
// offers to maximise every window and asks for it as below.

#include "ui/MainWindowFixture.h"

#include <QApplication>
#include <QWindow>

TEST_F(MainWindowTest, AskedToMaximiseTheFixedSizeWindowStaysAsItIs) {
    const QSize size = Window().size();
    Window().windowHandle()->setWindowStates(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_EQ(Window().windowState(), Qt::WindowNoState) << "the button stays a maximise button";
    EXPECT_EQ(Window().windowHandle()->windowStates(), Qt::WindowNoState);
    EXPECT_EQ(Window().size(), size);
}
