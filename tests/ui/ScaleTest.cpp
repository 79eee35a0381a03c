/*
 * Draws the main window into an image at double resolution and gathers the exact colours in one
 * area. Smooth enlargement would blend neighbouring pixels into further colours, so an exact
 * two-colour set shows the picture stayed sharp.
 */
#include "MainWindowFixture.h"

#include <QImage>
#include <QPainter>
#include <set>

namespace {

// The window as a screen at twice the logical resolution shows it.
QImage RenderAtScale2(QWidget& window) {
    QImage image(window.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    window.render(&image);
    return image;
}

std::set<QRgb> ColoursIn(const QImage& image, const QRect& logical) {
    std::set<QRgb> colours;
    // Logical 152, 48 with size 249 by 25 becomes device 304, 96 with size 498 by 50.
    const QRect device(logical.topLeft() * 2, logical.size() * 2);
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    return colours;
}

} // namespace

TEST_F(MainWindowTest, PicturesStaySharpAtScale2) {
    const QImage image = RenderAtScale2(Window());
    EXPECT_EQ(ColoursIn(image, QRect(152, 48, 249, 25)), (std::set<QRgb>{0x000000, 0xFF00FF}))
        << "the generate picture keeps exactly its two colours";
    MoveTo(200, 60);
    EXPECT_EQ(ColoursIn(RenderAtScale2(Window()), QRect(152, 48, 249, 25)),
              (std::set<QRgb>{0x000000, 0xFF0000}));
}
