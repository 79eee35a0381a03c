/*
 * Finds an embedded picture by exact name, or an icon's sizes by name plus numeric suffix; results
 * view the table's bytes, without copying.
 */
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

std::vector<std::span<const unsigned char>> FindIconSizes(std::string_view name) {
    std::vector<std::span<const unsigned char>> sizes;
    // Without the plain name the result is empty, even if sized variants exist.
    const auto icon = FindPicture(name);
    if (!icon) {
        return sizes;
    }
    sizes.push_back(*icon);
    for (const detail::EmbeddedPicture& picture : detail::EmbeddedPictures()) {
        const std::string_view other = picture.name;
        // The length test keeps the index in range and refuses a bare "MainIcon-"; "MainIcon-16"
        // passes.
        if (other.size() > name.size() + 1 && other.starts_with(name) &&
            other[name.size()] == '-' &&
            other.find_first_not_of("0123456789", name.size() + 1) == std::string_view::npos) {
            sizes.push_back(picture.bytes);
        }
    }
    return sizes;
}

} // namespace resources
