#include "Graphics.h"
#include "qt/Canvas.h"
#include "resources/Pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <stdexcept>
#include <string>

namespace vcl {

std::shared_ptr<const TPicture> LoadPicture(std::string_view name) {
    const auto bytes = resources::FindPicture(name);
    if (!bytes) {
        throw std::logic_error("the program has no picture named " + std::string(name));
    }
    return std::make_shared<const TPicture>(*bytes);
}

const QImage& TPicture::Image() const {
    if (!image_) {
        // The pictures are built in and all PNG. Reading them as PNG alone, without guessing the
        // format, keeps Qt from loading every image plug-in (and the libraries behind them).
        QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(png_.data()),
                                                  static_cast<qsizetype>(png_.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer, QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        image_ = reader.read();
    }
    return *image_;
}

} // namespace vcl
