#include "Graphics.h"
#include "qt/Canvas.h"
#include "resources/Pictures.h"

#include <stdexcept>
#include <string>

namespace vcl {

std::shared_ptr<const TPicture> LoadPicture(std::string_view name) {
    const auto bytes = resources::FindPicture(name);
    QImage image;
    if (!bytes || !image.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "PNG")) {
        throw std::logic_error("the program has no picture named " + std::string(name));
    }
    return std::make_shared<const TPicture>(std::move(image));
}

} // namespace vcl
