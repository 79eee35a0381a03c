#include "resources/Pictures.h"

#include "resources/EmbeddedPictures.h"

namespace resources {

std::optional<std::span<const unsigned char>> FindPicture(std::string_view name) {
    for (const detail::EmbeddedPicture& picture : detail::EmbeddedPictures()) {
        if (picture.name == name) {
            return picture.bytes;
        }
    }
    return std::nullopt;
}

} // namespace resources
