#include "Images.h"

#include "vcl/core/Resources.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>
#include <stdexcept>
#include <string>

namespace vcl::qt {

QImage DecodeBuiltInPng(std::span<const unsigned char> png) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                              static_cast<qsizetype>(png.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon LoadWindowIcon(std::string_view name) {
    QIcon icon;
    for (const std::span<const unsigned char> bytes : FindIconSizes(name)) {
        const QImage image = DecodeBuiltInPng(bytes);
        if (image.isNull()) {
            throw std::logic_error("a size of the icon " + std::string(name) + " does not decode");
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull()) {
        throw std::logic_error("the program has no icon named " + std::string(name));
    }
    return icon;
}

} // namespace vcl::qt
