// The built-in pictures as the program's windows use them: found by name, decodable, of the size
// their controls are laid out for, with the colours and transparency that make them look right on
// the black window background.

#include "resources/Pictures.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// The program's pictures, found as the program finds them once it has registered them.
const bool kRegistered = [] {
    // Runs while the file's globals are initialized, so the pictures are registered before a test
    // body looks one up. The returned value only gives the call a place to run.
    vcl::RegisterPictures(resources::ProgramPictures());
    return true;
}();

// An unknown name fails the test here without ending it, since a fatal assertion cannot be used in
// a function that returns a value. Bytes that are not a PNG also come back as a null image, so
// callers check isNull before they rely on the pixels.
QImage Decode(std::string_view name) {
    const auto bytes = vcl::FindPicture(name);
    if (!bytes) {
        ADD_FAILURE() << "no picture named " << name;
        return {};
    }
    QImage image;
    image.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "PNG");
    return image;
}

// Counts the colours that pixels really use, alpha included, and not the entries of a palette:
// pixel() gives the colour itself for a palette picture too.
QSet<QRgb> DistinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

// Only pixels with alpha 0 count; a half transparent one does not. The picture must have pixels,
// or the division is zero by zero.
double TransparentShare(const QImage& image) {
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            transparent += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
        }
    }
    return static_cast<double>(transparent) / (image.width() * image.height());
}

struct PictureSize {
    const char* name;
    int width;
    int height;
};

// Names the case in test names and failure messages instead of dumping its bytes.
void PrintTo(const PictureSize& picture, std::ostream* out) {
    *out << picture.name;
}

class EveryPicture : public testing::TestWithParam<PictureSize> {};

TEST_P(EveryPicture, IsFoundAndDecodesAtItsSize) {
    const QImage image = Decode(GetParam().name);
    ASSERT_FALSE(image.isNull()) << GetParam().name << " does not decode";
    EXPECT_EQ(image.width(), GetParam().width);
    EXPECT_EQ(image.height(), GetParam().height);
}

// The last argument makes the picture's name the end of the test's name, so the names must be
// unique and made of characters googletest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Pictures, EveryPicture,
    testing::Values(PictureSize{"MainIcon", 32, 32}, PictureSize{"GenerateRed", 249, 25},
                    PictureSize{"GenerateMagenta", 249, 25}, PictureSize{"Expand", 32, 32},
                    PictureSize{"Collapse", 32, 32}, PictureSize{"Open", 32, 32},
                    PictureSize{"Save", 32, 32}, PictureSize{"Information", 32, 32},
                    PictureSize{"Author", 32, 32}, PictureSize{"AuthorPortrait", 147, 207}),
    [](const auto& info) { return std::string(info.param.name); });

// The lookup takes the exact name only: another case, an added file extension or the mere
// beginning of a name finds nothing.
TEST(FindPicture, KnowsNoOtherNames) {
    for (const std::string_view name : {"", "mainicon", "MainIcon.png", "Image1", "Generate"}) {
        EXPECT_FALSE(vcl::FindPicture(name).has_value()) << '"' << name << '"';
    }
}

TEST(FindIconSizes, GivesTheIconFirstThenEachOfItsOtherSizes) {
    QList<int> sizes;
    for (const std::span<const unsigned char> bytes : vcl::FindIconSizes("MainIcon")) {
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG"));
        ASSERT_EQ(image.width(), image.height());
        sizes.append(image.width());
    }
    // Must end the test on an empty list, because front() below needs an element.
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(sizes.front(), 32);
    // Only the first place is fixed, and it is checked before this sort; the other sizes may come
    // in any order.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, QList<int>({16, 22, 24, 32, 48, 64, 128}));

    EXPECT_EQ(vcl::FindIconSizes("Expand").size(), 1u) << "a picture without other sizes";
    for (const std::string_view name : {"", "Main", "MainIcon-", "Image1"}) {
        EXPECT_TRUE(vcl::FindIconSizes(name).empty()) << '"' << name << '"';
    }
}

// How the transparent parts of an icon must look against the window background.
enum class Transparency {
    LargeShare, // the window colour shows around the drawing
    None,       // opaque to every edge
    Corners,    // at least the four corners let the background through
};

// The limit holds both for the palette's entries and for the colours found in the pixels.
struct IconCase {
    const char* name;
    int maxColours;
    Transparency transparency;
};

// Has to stand in the same namespace as IconCase, where googletest finds it by the argument's
// type.
void PrintTo(const IconCase& icon, std::ostream* out) {
    *out << icon.name;
}

class Icon : public testing::TestWithParam<IconCase> {};

TEST_P(Icon, KeepsItsPaletteAndTransparency) {
    const IconCase& icon = GetParam();
    const QImage image = Decode(icon.name);
    ASSERT_FALSE(image.isNull());

    EXPECT_EQ(image.format(), QImage::Format_Indexed8) << "not a palette picture";
    // A picture without a palette has a colour count of 0, which would pass the upper limit below.
    EXPECT_GT(image.colorCount(), 0);
    EXPECT_LE(image.colorCount(), icon.maxColours);
    EXPECT_LE(DistinctColours(image).size(), icon.maxColours);

    switch (icon.transparency) {
    case Transparency::LargeShare:
        // For a 32 by 32 icon a quarter is 256 of its 1024 pixels.
        EXPECT_GE(TransparentShare(image), 0.25);
        break;
    case Transparency::None:
        EXPECT_EQ(TransparentShare(image), 0.0);
        // The share above counts only alpha 0, so a pixel of alpha 128 would slip past it; this
        // loop catches such colours.
        for (const QRgb colour : DistinctColours(image)) {
            EXPECT_EQ(qAlpha(colour), 255) << "partly transparent colour " << std::hex << colour;
        }
        break;
    case Transparency::Corners:
        // The corner places are written for a 32 by 32 picture, the size EveryPicture demands of
        // MainIcon, the one case that comes here.
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << ", " << corner.y();
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Icons, Icon,
                         testing::Values(IconCase{"MainIcon", 256, Transparency::Corners},
                                         IconCase{"Expand", 256, Transparency::LargeShare},
                                         IconCase{"Collapse", 256, Transparency::LargeShare},
                                         IconCase{"Open", 256, Transparency::LargeShare},
                                         IconCase{"Save", 256, Transparency::None},
                                         IconCase{"Information", 16, Transparency::LargeShare},
                                         IconCase{"Author", 256, Transparency::LargeShare}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeneratePictures, AreInkOnBlackAndNothingElse) {
    const struct {
        const char* name;
        QRgb ink;
    } cases[] = {{"GenerateRed", qRgb(0xff, 0x00, 0x00)},
                 {"GenerateMagenta", qRgb(0xff, 0x00, 0xff)}};
    for (const auto& picture : cases) {
        const QImage image = Decode(picture.name);
        ASSERT_FALSE(image.isNull()) << picture.name;
        EXPECT_FALSE(image.hasAlphaChannel()) << picture.name;
        // The sets must be equal, so an all-black picture fails as surely as one with a softened
        // edge, whose blended pixels would add a third colour.
        EXPECT_EQ(DistinctColours(image), QSet<QRgb>({qRgb(0, 0, 0), picture.ink})) << picture.name;
    }
}

TEST(GeneratePictures, ShareOneShapePixelForPixel) {
    const QImage red = Decode("GenerateRed");
    const QImage magenta = Decode("GenerateMagenta");
    // The loops take their bounds from the red picture and read the magenta one at the same
    // places, so the sizes must match first.
    ASSERT_EQ(red.size(), magenta.size());
    int inked = 0;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            const bool redInk = red.pixel(x, y) != qRgb(0, 0, 0);
            const bool magentaInk = magenta.pixel(x, y) != qRgb(0, 0, 0);
            ASSERT_EQ(redInk, magentaInk) << "differ at " << x << ", " << y;
            inked += redInk ? 1 : 0;
        }
    }
    // Lettering and arrow cover a fair part of the picture, not a speck and not a block.
    const double share = static_cast<double>(inked) / (red.width() * red.height());
    // At 249 by 25 the picture has 6225 pixels, so from 934 to 3734 of them must be inked.
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.6);
}

TEST(AuthorPortrait, IsOpaqueTrueColour) {
    const QImage image = Decode("AuthorPortrait");
    ASSERT_FALSE(image.isNull());
    EXPECT_NE(image.format(), QImage::Format_Indexed8);
    EXPECT_FALSE(image.hasAlphaChannel());
    // More than 256 colours is more than an 8-bit palette could hold.
    EXPECT_GT(DistinctColours(image).size(), 256) << "drawn with too few colours for a portrait";
}

// Reads the icon from the folder of desktop icons, not from the registered pictures. The common
// format lets icons be compared with each other and with the converted program icon; a missing
// file gives a null image.
QImage DesktopIcon(int size) {
    return QImage(QString(DESKTOP_ICON_DIR "/smekhotvor-%1.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

// The fast transformation repeats pixels instead of blending them, so a factor of 2 turns each
// pixel into a 2 by 2 block and no new colour appears.
QImage EnlargedNearest(const QImage& image, int factor) {
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Every size a desktop installs is crisp pixel art in the colours of the 32-pixel program icon:
// a colour of its own would be an average of two neighbours, a soft edge.
TEST(DesktopIcons, EverySizeIsCrispInTheColoursOfTheProgramIcon) {
    const QImage programIcon = Decode("MainIcon").convertToFormat(QImage::Format_ARGB32);
    const QSet<QRgb> programColours = DistinctColours(programIcon);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const QImage icon = DesktopIcon(size);
        ASSERT_FALSE(icon.isNull()) << "missing or does not decode";
        EXPECT_EQ(icon.size(), QSize(size, size));
        const QSet<QRgb> colours = DistinctColours(icon);
        EXPECT_LE(colours.size(), programColours.size());
        // Given a set, contains() asks whether all of it is there. The message subtracts from a
        // copy, because subtract() changes the set it is called on.
        EXPECT_TRUE(programColours.contains(colours))
            << QSet<QRgb>(colours).subtract(programColours).size()
            << " colours the program icon lacks";
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << ", " << corner.y();
        }
    }
}

// The larger sizes are a drawing with every pixel enlarged by a whole factor: 48 the 24-pixel
// drawing doubled, the multiples of 32 the program icon itself.
TEST(DesktopIcons, LargerSizesAreWholeMultiplesOfADrawing) {
    const QImage programIcon = Decode("MainIcon").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(DesktopIcon(32), programIcon);
    // 48 is one and a half times 32, so the program icon cannot be enlarged to it by a whole
    // factor.
    EXPECT_EQ(DesktopIcon(48), EnlargedNearest(DesktopIcon(24), 2));
    // These factors give the sizes 64, 128, 256 and 512.
    for (const int factor : {2, 4, 8, 16}) {
        EXPECT_EQ(DesktopIcon(32 * factor), EnlargedNearest(programIcon, factor)) << 32 * factor;
    }
}

} // namespace
