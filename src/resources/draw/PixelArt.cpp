/*
 * Turns letter grids into palette images and enlarges images in two ways. The grid step checks the
 * art and its palette against each other and throws on a mismatch, so a finished image has a use
 * for every palette letter. Both enlargers work on 32-bit ARGB copies, since they handle colours
 * rather than palette positions. One repeats pixels by a whole factor; the other triples the image
 * while smoothing diagonals, then halves it by averaging.
 */
#include "PixelArt.h"

#include <QList>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace draw {

QImage ImageFromGrid(std::span<const std::string_view> rows,
                     std::span<const PaletteEntry> palette) {
    if (rows.empty()) {
        throw std::invalid_argument("pixel art without rows");
    }
    const auto width = static_cast<int>(rows.front().size());
    const auto height = static_cast<int>(rows.size());
    // A pixel here holds a position in the palette, so the table below keeps the palette's order
    // and must be set before setPixel, which rejects an index beyond the table.
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const PaletteEntry& entry : palette) {
        table.append(entry.colour);
    }
    image.setColorTable(table);

    for (int y = 0; y < height; ++y) {
        const std::string_view row = rows[y];
        if (static_cast<int>(row.size()) != width) {
            throw std::invalid_argument("pixel art row " + std::to_string(y) + " is " +
                                        std::to_string(row.size()) + " wide, not " +
                                        std::to_string(width));
        }
        for (int x = 0; x < width; ++x) {
            // The first entry with the letter wins: in a palette that starts '.', 'K', a 'K' is
            // stored as 1.
            int index = 0;
            while (index < static_cast<int>(palette.size()) && palette[index].key != row[x]) {
                ++index;
            }
            if (index == static_cast<int>(palette.size())) {
                throw std::invalid_argument(std::string("pixel art letter '") + row[x] +
                                            "' at row " + std::to_string(y) + ", column " +
                                            std::to_string(x) + " is not in the palette");
            }
            image.setPixel(x, y, static_cast<uint>(index));
        }
    }
    for (int index = 0; index < static_cast<int>(palette.size()); ++index) {
        bool used = false;
        for (const std::string_view row : rows) {
            used = used || row.find(palette[index].key) != std::string_view::npos;
        }
        if (!used) {
            throw std::invalid_argument(std::string("palette letter '") + palette[index].key +
                                        "' is not used by the art");
        }
    }
    return image;
}

QImage EnlargeNearest(const QImage& image, int factor) {
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio,
                Qt::FastTransformation);
}

namespace {

QImage Scale3x(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const auto at = [&](int x, int y) {
        // Neighbours outside the image repeat the nearest border pixel, so borders need no special
        // case.
        return image.pixel(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    };
    QImage result(width * 3, height * 3, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb a = at(x - 1, y - 1), b = at(x, y - 1), c = at(x + 1, y - 1);
            const QRgb d = at(x - 1, y), e = at(x, y), f = at(x + 1, y);
            const QRgb g = at(x - 1, y + 1), h = at(x, y + 1), i = at(x + 1, y + 1);
            QRgb out[9] = {e, e, e, e, e, e, e, e, e};
            // Opposite neighbours that match mean no diagonal edge to smooth, so all nine pixels
            // stay e.
            if (b != h && d != f) {
                out[0] = d == b ? d : e;
                // A corner needs two equal neighbours, a side also a differing far corner. With b
                // and d dark and the rest light, only out[0] turns dark; if c is dark too, out[1]
                // follows and the slope is flatter.
                out[1] = (d == b && e != c) || (b == f && e != a) ? b : e;
                out[2] = b == f ? f : e;
                out[3] = (d == b && e != g) || (d == h && e != a) ? d : e;
                out[5] = (b == f && e != i) || (h == f && e != c) ? f : e;
                out[6] = d == h ? d : e;
                out[7] = (d == h && e != i) || (h == f && e != g) ? h : e;
                out[8] = h == f ? f : e;
            }
            for (int k = 0; k < 9; ++k) {
                result.setPixel(x * 3 + k % 3, y * 3 + k / 3, out[k]);
            }
        }
    }
    return result;
}

// Averages 2 x 2 blocks weighted by their alpha, so transparent pixels do not darken the edges
// they border.
QImage HalveByAveraging(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // Integer division drops the last column or row of an odd size.
    QImage result(image.width() / 2, image.height() / 2, QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            int red = 0, green = 0, blue = 0, alpha = 0;
            for (int k = 0; k < 4; ++k) {
                const QRgb p = image.pixel(x * 2 + k % 2, y * 2 + k / 2);
                red += qRed(p) * qAlpha(p);
                green += qGreen(p) * qAlpha(p);
                blue += qBlue(p) * qAlpha(p);
                alpha += qAlpha(p);
            }
            // Four fully transparent pixels have no colour to average, and the division below
            // would be by zero.
            if (alpha == 0) {
                result.setPixel(x, y, kTransparent);
                continue;
            }
            const auto average = [alpha](int weighted) { return (weighted + alpha / 2) / alpha; };
            // One opaque pixel of red 255 among three transparent ones gives red (65025 + 127) /
            // 255 = 255 and alpha (255 + 2) / 4 = 64: full colour, a quarter of the cover.
            result.setPixel(x, y,
                            qRgba(average(red), average(green), average(blue), (alpha + 2) / 4));
        }
    }
    return result;
}

} // namespace

QImage EnlargeOneAndAHalf(const QImage& image) {
    // A width of 32 goes to 96, then 48; a width of 33 goes to 99, then 49.
    return HalveByAveraging(Scale3x(image));
}

} // namespace draw
