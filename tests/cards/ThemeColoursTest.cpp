#include "CardsFixture.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPalette>

using namespace vcl;

namespace {

// What desktops' themes hand Qt as its palette: a dark one, as a dark GTK theme gives it through
// the GTK platform theme, and a high-contrast one with light text on black.
QPalette DarkTheme() {
    QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
    palette.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEC));
    palette.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
    palette.setColor(QPalette::Shadow, QColor(0x19, 0x19, 0x19));
    return palette;
}

QPalette HighContrastTheme() {
    QPalette palette(QColor(0, 0, 0), QColor(0, 0, 0));
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::ButtonText,
                                           QPalette::Text, QPalette::Light, QPalette::Shadow}) {
        palette.setColor(text, QColor(0xFF, 0xFF, 0xFF));
    }
    palette.setColor(QPalette::Base, QColor(0, 0, 0));
    return palette;
}

class ThemeColoursTest : public testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(before); }

    const QPalette before = QApplication::palette();
};

// The colours a user meets where the layouts put them, each on the design's black background.
void ExpectTheDesignsColours(TForm1& main, TForm2& information) {
    QWidget& window = WidgetOf(main);
    EXPECT_EQ(testing_support::ColorAt(window, 280, 20), QColor(0, 0, 0)) << "the background";
    const struct {
        const char* what;
        QWidget& window;
        TRect area;
        std::vector<QColor> colours;
    } places[] = {
        {"the counter",
         window,
         main.Label3->BoundsRect(),
         {QColor(0xFF, 0xFF, 0), QColor(0, 0, 0)}},
        {"the surname", window, main.Label1->BoundsRect(), {kLime, QColor(0, 0, 0)}},
        {"the frame",
         window,
         main.Bevel2->BoundsRect(),
         {QColor(0xFF, 0xFF, 0xFF), QColor(0xA0, 0xA0, 0xA0)}},
        {"the first-name option",
         window,
         main.CheckBox4->BoundsRect(),
         {QColor(0, 0, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0)}},
        {"the disclaimer",
         WidgetOf(information),
         information.Memo1->BoundsRect(),
         {QColor(0x69, 0x69, 0x69), QColor(0, 0, 0xFF)}},
    };
    for (const auto& place : places) {
        for (const QColor& colour : place.colours) {
            EXPECT_TRUE(Paints(place.window, place.area, colour))
                << place.what << " lacks " << colour.name().toStdString();
        }
    }
}

} // namespace

// Started under a dark or a high-contrast theme, and with the theme changed while they are up, the
// program's windows keep the colours they were designed with, while Qt's own message boxes and
// file dialogs follow the theme.
TEST_F(ThemeColoursTest, WindowsKeepTheDesignsColoursAndQtsDialogsTheTheme) {
    const struct {
        const char* name;
        QPalette palette;
    } themes[] = {{"dark", DarkTheme()}, {"high contrast", HighContrastTheme()}};
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.name);
        QApplication::setPalette(theme.palette);
        TForm1 main;
        TForm2 information;
        testing_support::ShowAndWait(main);
        testing_support::ShowAndWait(information);
        ExpectTheDesignsColours(main, information);

        QApplication::setPalette(theme.name == themes[0].name ? themes[1].palette
                                                              : themes[0].palette);
        QApplication::processEvents();
        ExpectTheDesignsColours(main, information);

        const QPalette now = QApplication::palette();
        QMessageBox box(QMessageBox::Critical, "Смехотвор", "Cannot create file /x.fam.",
                        QMessageBox::Ok, &WidgetOf(main));
        QFileDialog dialog(&WidgetOf(main));
        for (QWidget* qts : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&dialog)}) {
            EXPECT_EQ(qts->palette().color(QPalette::Window), now.color(QPalette::Window));
            EXPECT_EQ(qts->palette().color(QPalette::WindowText), now.color(QPalette::WindowText));
        }
        information.Hide();
    }
}
