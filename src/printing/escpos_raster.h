#pragma once
#include <QByteArray>
#include <QSize>

class QImage;

// A picture as an ESC/POS raster image (GS v 0), black where it is dark: at its own size where the
// file gives a resolution (96 dpi where not) on a 203 dpi printer, made smaller to fit `room`
// (dots), `left` dots from the left edge. Transparent parts are paper.
QByteArray RasterImageBytes(const QImage& picture, QSize room, int left);
