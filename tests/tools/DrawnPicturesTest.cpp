// The committed pictures are what the drawing code draws today: a change to one without the other
// (a drawing edited but not redrawn, a file touched by hand) fails here.

#include "Drawings.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

void ExpectCommitted(const std::vector<draw::TDrawing>& drawings, const QString& folder) {
    QStringList drawn;
    for (const draw::TDrawing& drawing : drawings) {
        SCOPED_TRACE(drawing.Name.toStdString());
        drawn.append(drawing.Name + ".png");
        const QImage committed(folder + "/" + drawing.Name + ".png");
        ASSERT_FALSE(committed.isNull()) << "not committed";
        EXPECT_EQ(committed.convertToFormat(QImage::Format_ARGB32),
                  drawing.Image.convertToFormat(QImage::Format_ARGB32))
            << "the committed picture is not what is drawn";
    }
    drawn.sort();
    EXPECT_EQ(QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Name), drawn)
        << "a committed picture that nothing draws";
}

TEST(DrawnPictures, AreTheCommittedPictures) {
    ExpectCommitted(draw::DrawPictures(), PICTURE_DIR);
}

TEST(DrawnPictures, AreTheCommittedDesktopIcons) {
    ExpectCommitted(draw::DrawDesktopIcons(), DESKTOP_ICON_DIR);
}

} // namespace
