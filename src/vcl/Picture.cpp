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
    QImage image;
    if (bytes) {
        // The pictures are built in and all PNG. Reading them as PNG alone, without guessing the
        // format, keeps Qt from loading every image plug-in (and the libraries behind them) at
        // start-up.
        QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->data()),
                                                  static_cast<qsizetype>(bytes->size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer, QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    if (image.isNull()) {
        throw std::logic_error("the program has no picture named " + std::string(name));
    }
    return std::make_shared<const TPicture>(std::move(image));
}

} // namespace vcl
