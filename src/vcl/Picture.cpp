/*
 * Looks up a picture's PNG bytes by name and puts off decoding them until the image is first asked
 * for.
 */
#include "qt/Picture.h"

#include "Graphics.h"
#include "qt/Images.h"
#include "vcl/core/Resources.h"

#include <stdexcept>
#include <string>

namespace vcl {

std::shared_ptr<const TPicture> LoadPicture(std::string_view name) {
    const auto bytes = FindPicture(name);
    if (!bytes) {
        throw std::logic_error("the program has no picture named " + std::string(name));
    }
    return std::make_shared<const TPicture>(*bytes);
}

const QImage& TPicture::Image() const {
    // Later calls return the image kept here, so the reference is good only while the picture
    // lives.
    if (!image_) {
        image_ = qt::DecodeBuiltInPng(png_);
    }
    return *image_;
}

} // namespace vcl
