#pragma once

#include "support/Toolbar.h"
#include "support/WindowTesting.h"
#include "vcl/Timers.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>

// The main window, shown, with both cards created hidden and reachable through the references the
// toolbar uses; timers run as fast as the loop allows and errors are recorded, not shown.
class CardsTest : public testing::Test {
protected:
    void SetUp() override {
        vcl::TTimer::SetTestPeriod(0);
        main = std::make_unique<TForm1>();
        information = std::make_unique<TForm2>();
        author = std::make_unique<TForm3>();
        Form1 = main.get();
        Form2 = information.get();
        Form3 = author.get();
        // The user has moved the main window to the bottom of the screen, clear of the cards: the
        // offscreen platform hands a pointer movement to the first window containing it, whatever
        // lies on top.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        vcl::WidgetOf(*main).move(screen.left(), screen.bottom() - main->Height());
        testing_support::ShowAndWait(*main);
        testing_support::ParkPointer();
    }
    void TearDown() override {
        vcl::TTimer::SetServiceRefuses(false);
        vcl::TTimer::SetTestPeriod(std::nullopt);
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    // A click on a toolbar picture of the main window. It runs no pass of the event loop, so a
    // slide it starts is observed from its first tick.
    void ClickInformationPicture() { ClickMainWindow(OnToolbar(&TForm1::Image4)); }
    void ClickAuthorPicture() { ClickMainWindow(OnToolbar(&TForm1::Image7)); }
    void ClickMainWindow(QPoint at) {
        QTest::mouseClick(&vcl::WidgetOf(*main), Qt::LeftButton, {}, at);
    }

    testing_support::RecordingErrorDisplay errors;
    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm2> information;
    std::unique_ptr<TForm3> author;
};

// Lets the window system put a card on the screen and activate it, as it does before a user can
// point at it.
inline void WaitUntilShown(vcl::TForm& card) {
    QWidget& window = vcl::WidgetOf(card);
    (void)QTest::qWaitForWindowExposed(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

inline std::string Utf8(const vcl::AnsiString& text) {
    return vcl::ToUtf8(text.View());
}

// A point inside a control of a card, for the pointer.
inline QPoint Inside(const vcl::TControl& control) {
    return {control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
}

// A font as comparable values: face (UTF-8), height, bold and colour.
inline auto FontOf(const vcl::TControl& control) {
    const vcl::TFont& font = control.Font();
    return std::tuple(vcl::ToUtf8(font.Name.View()), font.Height, font.Style == vcl::fsBold,
                      font.Color);
}

// Whether any pixel the window painted inside `area` has exactly `colour`.
inline bool Paints(QWidget& window, const vcl::TRect& area, QColor colour) {
    const QImage image = window.grab().toImage();
    for (int y = std::max(0, area.Top); y < std::min(image.height(), area.Top + area.Height); ++y) {
        for (int x = std::max(0, area.Left); x < std::min(image.width(), area.Left + area.Width);
             ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

// A click on a card's "О'кей" label, moving the pointer onto it first.
inline void ClickOk(TForm2& card) {
    const QPoint at = Inside(*card.Label8);
    testing_support::ClickAt(vcl::WidgetOf(card), at.x(), at.y());
}
inline void ClickOk(TForm3& card) {
    const QPoint at = Inside(*card.Label3);
    testing_support::ClickAt(vcl::WidgetOf(card), at.x(), at.y());
}

inline const QColor kLime{0x00, 0xFF, 0x00};
inline const QColor kRed{0xFF, 0x00, 0x00};
