/*
 * Keeps the registered picture tables in one list and searches it linearly, in order of
 * registration. Only the spans are stored, so names and PNG bytes stay in the caller's memory.
 */
#include "Resources.h"

namespace vcl {

namespace {

std::vector<std::span<const TPictureResource>>& Tables() {
    // Made on first use, so a table can be registered even while other static objects are still
    // being constructed.
    static std::vector<std::span<const TPictureResource>> tables;
    return tables;
}

bool IsOtherSize(std::string_view other, std::string_view name) {
    // For "Save", "Save-32" matches; "Save-" fails the length test and "Save-As" the digit test.
    // "Save" itself never matches, so FindIconSizes does not list it twice.
    return other.size() > name.size() + 1 && other.starts_with(name) && other[name.size()] == '-' &&
           other.find_first_not_of("0123456789", name.size() + 1) == std::string_view::npos;
}

} // namespace

void RegisterPictures(std::span<const TPictureResource> pictures) {
    Tables().push_back(pictures);
}

std::optional<std::span<const unsigned char>> FindPicture(std::string_view name) {
    for (const std::span<const TPictureResource> table : Tables()) {
        for (const TPictureResource& picture : table) {
            if (picture.Name == name) {
                return picture.Png;
            }
        }
    }
    return std::nullopt;
}

std::vector<std::span<const unsigned char>> FindIconSizes(std::string_view name) {
    std::vector<std::span<const unsigned char>> sizes;
    const auto icon = FindPicture(name);
    if (!icon) {
        return sizes;
    }
    sizes.push_back(*icon);
    for (const std::span<const TPictureResource> table : Tables()) {
        for (const TPictureResource& picture : table) {
            if (IsOtherSize(picture.Name, name)) {
                sizes.push_back(picture.Png);
            }
        }
    }
    return sizes;
}

} // namespace vcl
