/*
 * Turns a picture into an ESC/POS GS v 0 raster image. The picture's size in printer dots comes
 * from its stored resolution, or from 96 dpi when it has none. The image is shrunk to fit the room
 * it is given, then packed into one bit per dot, with the left margin as blank bits at the start
 * of each row.
 */
#include "printing/escpos_raster.h"

#include <QImage>
#include <algorithm>

namespace {

constexpr double kPrinterDotsPerMetre = 203 / 0.0254;
constexpr double kScreenDotsPerMetre = 96 / 0.0254;

// The picture's size in printer dots, from its resolution.
QSize printedSize(const QImage& picture)
{
    // A missing or zero resolution falls back to screen resolution, and the +0.5 rounds. At 96
    // dpi, 96 pixels give 203 dots.
    const auto dots = [](int pixels, int dotsPerMetre) {
        return int(pixels * kPrinterDotsPerMetre / (dotsPerMetre > 0 ? dotsPerMetre : kScreenDotsPerMetre) + 0.5);
    };
    // At least one dot each way, so a tiny picture still gives a valid image.
    return {std::max(1, dots(picture.width(), picture.dotsPerMeterX())),
            std::max(1, dots(picture.height(), picture.dotsPerMeterY()))};
}

}  // namespace

QByteArray RasterImageBytes(const QImage& picture, QSize room, int left)
{
    QSize size = printedSize(picture);
    // Pictures are only ever made smaller, keeping their aspect ratio; expandedTo keeps a zero
    // room from scaling to nothing.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.expandedTo({1, 1}), Qt::KeepAspectRatio);
    const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Bytes per row include the left margin and round up: 40 left dots plus 200 picture dots take
    // 30 bytes, and 201 take 31.
    const int widthBytes = (left + scaled.width() + 7) / 8;
    const int height = scaled.height();
    // GS v 0 with mode 0 is followed by the width in bytes and the height in dots, each low byte
    // first.
    QByteArray out("\x1dv0\x00", 4);
    out += char(widthBytes & 0xFF);
    out += char(widthBytes >> 8);
    out += char(height & 0xFF);
    out += char(height >> 8);
    QByteArray pixels(qsizetype(widthBytes) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        for (int x = 0; x < scaled.width(); ++x) {
            // A dot is black when the pixel is mostly opaque and darker than mid grey.
            if (qAlpha(row[x]) >= 128 && qGray(row[x]) < 128) {
                const int dot = left + x;
                // The most significant bit is the leftmost dot, so dot 0 sets 0x80 and dot 9 sets
                // 0x40 of the second byte.
                pixels[qsizetype(y) * widthBytes + dot / 8] |= char(0x80 >> (dot % 8));
            }
        }
    }
    return out + pixels;
}
