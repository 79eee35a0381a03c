// The main window's icon as window managers read it: every size the program carries, each the very
// picture the desktop installs for that size, so no title bar, task bar or switcher has to blow up
// a small one.

#include "MainWindowFixture.h"
#include "support/QtAccess.h"

#include <QIcon>
#include <QImage>
#include <QString>

namespace {

QImage Argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST_F(MainWindowTest, WindowIconCarriesEverySizeOfTheDesktopIcon) {
    const QIcon icon = Window().windowIcon();
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage installed(QString(DESKTOP_ICON_DIR "/smekhotvor-%1.png").arg(size));
        ASSERT_FALSE(installed.isNull());
        EXPECT_EQ(Argb(icon.pixmap(QSize(size, size)).toImage()), Argb(installed));
    }
}
