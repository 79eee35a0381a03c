// The layer's pictures: every registered picture decodes, as PNG and nothing else, so that start-up
// loads none of Qt's image plug-ins (nor the libraries behind them, such as libjpeg).

#include "vcl/qt/Picture.h"

#include "LayerPictures.h"
#include "vcl/Graphics.h"
#include "vcl/qt/Images.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

bool AnImagePluginIsLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("/imageformats/") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(LoadPicture, DecodesEveryRegisteredPictureWithoutLoadingAnImagePlugin) {
    for (const TLayerPicture& picture : kLayerPictures) {
        const QImage image = vcl::LoadPicture(picture.Name)->Image();
        EXPECT_EQ(image.size(), QSize(picture.Size, picture.Size)) << picture.Name;
        EXPECT_EQ(image.pixel(0, 0), picture.Argb) << picture.Name;
    }
    EXPECT_FALSE(AnImagePluginIsLoaded());
}

TEST(LoadPicture, ANameWithoutAPictureIsAnError) {
    EXPECT_THROW(vcl::LoadPicture("NoSuchPicture"), std::logic_error);
}

TEST(LoadWindowIcon, CarriesTheIconInEachOfItsSizesAndNoOtherPicture) {
    const QIcon icon = vcl::qt::LoadWindowIcon("Icon");
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
    EXPECT_THROW(vcl::qt::LoadWindowIcon("NoSuchIcon"), std::logic_error);
}

} // namespace
