// The layer's tests bring pictures of their own, as a program does: a few plain squares written as
// PNG here, so the layer is tested without the program's. They are put together by hand: Qt's
// image writer would load every image plug-in, which the layer's decoding must do without.

#include "LayerPictures.h"

#include "support/TestPictures.h"
#include "vcl/core/Resources.h"

#include <QByteArray>
#include <QtEndian>
#include <vector>

namespace {

quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffU;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

void AppendBigEndian(QByteArray& out, quint32 value) {
    const quint32 big = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&big), sizeof big);
}

void AppendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    AppendBigEndian(png, static_cast<quint32>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png += typed;
    AppendBigEndian(png, Crc32(typed));
}

// A square of one colour, 8-bit RGBA.
QByteArray SquarePng(int size, unsigned argb) {
    QByteArray header;
    AppendBigEndian(header, static_cast<quint32>(size));
    AppendBigEndian(header, static_cast<quint32>(size));
    header.append("\x08\x06\x00\x00\x00", 5);
    const char rgba[] = {static_cast<char>(argb >> 16), static_cast<char>(argb >> 8),
                         static_cast<char>(argb), static_cast<char>(argb >> 24)};
    QByteArray rows;
    for (int y = 0; y < size; ++y) {
        rows.append('\0'); // no filter
        for (int x = 0; x < size; ++x) {
            rows.append(rgba, 4);
        }
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    // qCompress gives a zlib stream after four bytes of length.
    AppendChunk(png, "IDAT", qCompress(rows).mid(4));
    AppendChunk(png, "IEND", {});
    return png;
}

// Stay as long as the process, as the registered table must.
std::vector<QByteArray>& Pngs() {
    static std::vector<QByteArray> pngs;
    return pngs;
}

} // namespace

void testing_support::RegisterTestPictures() {
    static std::vector<vcl::TPictureResource> table;
    if (!table.empty()) {
        return;
    }
    for (const TLayerPicture& picture : kLayerPictures) {
        Pngs().push_back(SquarePng(picture.Size, picture.Argb));
    }
    for (std::size_t i = 0; i < Pngs().size(); ++i) {
        const QByteArray& png = Pngs()[i];
        table.push_back({kLayerPictures[i].Name,
                         {reinterpret_cast<const unsigned char*>(png.constData()),
                          static_cast<std::size_t>(png.size())}});
    }
    vcl::RegisterPictures(table);
}
