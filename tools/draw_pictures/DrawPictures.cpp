// Draws every picture of the program and writes them as PNG files:
//
//   draw_pictures <pictures folder> <desktop icons folder>
//
// The pictures folder receives the pictures the program builds in, the other one the program's
// icon in the sizes a desktop asks for. Each file is read back and compared with what was drawn,
// so a picture that would not survive PNG as it is (a palette grown or lost, transparency dropped,
// a pixel changed) fails the run instead of being committed.

#include "Drawings.h"

#include <QDir>
#include <QString>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QImage AsArgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

void CheckReloaded(const QImage& drawn, const QString& path) {
    const QImage reloaded(path);
    if (reloaded.isNull()) {
        throw std::runtime_error("cannot read back " + path.toStdString());
    }
    if (AsArgb(reloaded) != AsArgb(drawn)) {
        throw std::runtime_error(path.toStdString() + " reads back with other pixels");
    }
    if (drawn.format() == QImage::Format_Indexed8 &&
        (reloaded.colorCount() == 0 || reloaded.colorCount() > drawn.colorCount())) {
        throw std::runtime_error(path.toStdString() + " lost its palette");
    }
    if (!drawn.hasAlphaChannel() && reloaded.hasAlphaChannel()) {
        throw std::runtime_error(path.toStdString() + " gained an alpha channel");
    }
}

void Write(const QImage& image, const QString& folder, const QString& name) {
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    }
    const QString path = folder + "/" + name + ".png";
    if (!image.save(path, "PNG")) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    CheckReloaded(image, path);
    std::cout << path.toStdString() << ": " << image.width() << " x " << image.height() << '\n';
}

void WriteAll(const std::vector<draw::TDrawing>& drawings, const QString& folder) {
    for (const draw::TDrawing& drawing : drawings) {
        Write(drawing.Image, folder, drawing.Name);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <pictures folder> <desktop icons folder>\n";
        return 2;
    }
    try {
        WriteAll(draw::DrawPictures(), QString::fromLocal8Bit(argv[1]));
        WriteAll(draw::DrawDesktopIcons(), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& error) {
        std::cerr << "draw_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
