/*
 * Decodes PNG bytes in memory through a Qt image reader.
 */
#include "BuiltInPng.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace vcl::qt {

QImage DecodeBuiltInPng(std::span<const unsigned char> png) {
    // Wraps the caller's bytes without copying them; they need only last until read() returns, as
    // the image has its own pixels.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                              static_cast<qsizetype>(png.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace vcl::qt
