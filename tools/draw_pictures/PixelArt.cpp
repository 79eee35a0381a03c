/*
 * Turns grids of letters into indexed images and enlarges images by a factor. A letter's position
 * in the palette serves as both its pixel value and its colour table slot, so the two must keep
 * the same order. A failed check throws before the return, so no partly painted image reaches the
 * caller.
 */
#include "PixelArt.h"

#include <QList>
#include <stdexcept>
#include <string>

namespace draw {

QImage ImageFromGrid(std::span<const std::string_view> rows,
                     std::span<const PaletteEntry> palette) {
    // Calling front() on an empty span is undefined, so this check must come first.
    if (rows.empty()) {
        throw std::invalid_argument("pixel art without rows");
    }
    const auto width = static_cast<int>(rows.front().size());
    const auto height = static_cast<int>(rows.size());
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
            // The first entry with a matching key wins: with keys '.', 'K', 'W', the letter 'K'
            // stops at 1. Reaching palette.size() means no match.
            int index = 0;
            while (index < static_cast<int>(palette.size()) && palette[index].key != row[x]) {
                ++index;
            }
            if (index == static_cast<int>(palette.size())) {
                throw std::invalid_argument(std::string("pixel art letter '") + row[x] +
                                            "' at row " + std::to_string(y) + ", column " +
                                            std::to_string(x) + " is not in the palette");
            }
            // For an indexed format setPixel takes a colour table index, not a colour.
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
    // Fast transformation copies the nearest pixel without blending, so a 32 by 32 image with
    // factor 4 becomes 128 by 128.
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio,
                Qt::FastTransformation);
}

} // namespace draw
