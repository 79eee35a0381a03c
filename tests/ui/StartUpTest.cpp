#include "support/WindowTesting.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vcl;

namespace {
int VisibleWindows() {
    int visible = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        visible += widget->isVisible() ? 1 : 0;
    }
    return visible;
}
} // namespace

// The program's own start-up: the three windows created through the application object, the loop
// run, and the main window closed while a card is up.
TEST(StartUp, OnlyTheMainWindowShowsAndClosingItEndsTheProgramWhileACardIsVisible) {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    EXPECT_EQ(Application->MainForm(), Form1);
    int visibleAtStart = -1;
    bool cardWasVisible = false;
    QTimer::singleShot(0, [&] {
        visibleAtStart = VisibleWindows();
        QWidget& main = WidgetOf(*Form1);
        QTest::mouseMove(&main, QPoint(180, 20));
        QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(180, 20));
        cardWasVisible = Form2->Visible();
        main.close();
    });
    // Should the close not end the loop, this does, and the test fails on the result.
    QTimer::singleShot(10000, [] { QApplication::exit(1); });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_EQ(visibleAtStart, 1);
    EXPECT_TRUE(cardWasVisible);
    EXPECT_EQ(Application->MainForm(), nullptr) << "the windows went with the loop";
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
}
