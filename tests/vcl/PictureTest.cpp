// The layer's pictures: every built-in picture decodes, as PNG and nothing else, so that start-up
// loads none of Qt's image plug-ins (nor the libraries behind them, such as libjpeg).

#include "vcl/qt/Picture.h"

#include "vcl/Graphics.h"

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

TEST(LoadPicture, DecodesEveryBuiltInPictureWithoutLoadingAnImagePlugin) {
    for (const char* name : {"MainIcon", "GenerateRed", "GenerateMagenta", "Expand", "Collapse",
                             "Open", "Save", "Information", "Author", "AuthorPortrait"}) {
        EXPECT_FALSE(vcl::LoadPicture(name)->Image().isNull()) << name;
    }
    EXPECT_FALSE(AnImagePluginIsLoaded());
}

TEST(LoadPicture, ANameWithoutAPictureIsAnError) {
    EXPECT_THROW(vcl::LoadPicture("NoSuchPicture"), std::logic_error);
}

} // namespace
