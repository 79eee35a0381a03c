#include "support/Toolbar.h"
#include "support/WindowTesting.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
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
// run, and the main window closed while both cards are up, one of them still animating.
TEST(StartUp, OnlyTheMainWindowShowsAndClosingItEndsTheProgramWhileBothCardsAreVisible) {
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    EXPECT_EQ(Application->MainForm(), Form1);
    int visibleAtStart = -1;
    bool cardsWereVisible = false;
    bool cardsBelongToTheMainWindow = false;
    QTimer::singleShot(0, [&] {
        visibleAtStart = VisibleWindows();
        QWidget& main = WidgetOf(*Form1);
        for (const QPoint picture : {OnToolbar(&TForm1::Image4), OnToolbar(&TForm1::Image7)}) {
            QTest::mouseMove(&main, picture);
            QTest::mouseClick(&main, Qt::LeftButton, {}, picture);
        }
        cardsWereVisible = Form2->Visible() && Form3->Visible();
        cardsBelongToTheMainWindow = true;
        for (const TForm* card : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)}) {
            const QWidget& window = WidgetOf(*card);
            cardsBelongToTheMainWindow &=
                window.windowType() == Qt::Dialog &&
                window.windowHandle()->transientParent() == main.windowHandle();
        }
        main.close();
    });
    // Should the close not end the loop, this does, and the test fails on the result.
    QTimer::singleShot(10000, [] { QApplication::exit(1); });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_EQ(visibleAtStart, 1);
    EXPECT_TRUE(cardsWereVisible);
    EXPECT_TRUE(cardsBelongToTheMainWindow) << "no taskbar entry of their own";
    EXPECT_EQ(Application->MainForm(), nullptr) << "the windows went with the loop";
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
}
