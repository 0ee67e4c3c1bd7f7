/*
 * Renders a TicketPreview as an image by stacking its lines top to bottom inside a white margin.
 * lineHeight sets each line's height and is used both to size the image and to step down while
 * drawing, so the two passes agree. Marker lines get a dashed rule with a centred label, and text
 * lines are drawn cell by cell.
 */
#include "ticket_image.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int kMargin = 24;       // white paper around the print area
constexpr int kLineGap = 6;       // ESC/POS default line spacing: 30 dots for a 24-dot cell
constexpr int kMarkerHeight = 30;
const QColor kInk(20, 20, 20);
const QColor kRedInk(200, 0, 0);
const QColor kMarkerInk(140, 140, 140);

// A text line is as tall as its tallest run plus the gap. A plain 24-dot line gives 30, and a
// double-height run gives 54. A line with no runs is a paper feed of feedHeight font-A cells.
int lineHeight(const PreviewLine& line)
{
    if (!line.marker.isEmpty())
        return kMarkerHeight;
    int cell = kFontACellHeight * line.feedHeight;
    if (!line.runs.isEmpty()) {
        cell = 0;
        for (const PreviewRun& run : line.runs)
            cell = std::max(cell, run.style.cellHeight());
    }
    return cell + kLineGap;
}

QFont cellFont(const PreviewStyle& style)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // DejaVu Sans Mono advances 0.6 em: 20 px fills the 12-dot cell of font A, 15 px the 9 dots of B.
    font.setPixelSize(style.smallFont ? 15 : 20);
    font.setBold(style.bold);
    return font;
}

void drawMarker(QPainter& painter, const QString& text, int top, int paperDots)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    const int middle = top + kMarkerHeight / 2;
    const QRect label = QFontMetrics(font).boundingRect(text).adjusted(-6, 0, 6, 0);
    const int labelLeft = kMargin + (paperDots - label.width()) / 2;
    painter.setPen(QPen(kMarkerInk, 1, Qt::DashLine));
    painter.drawLine(kMargin, middle, labelLeft, middle);
    painter.drawLine(labelLeft + label.width(), middle, kMargin + paperDots, middle);
    painter.drawText(QRect(labelLeft, top, label.width(), kMarkerHeight), Qt::AlignCenter, text);
}

void drawTextLine(QPainter& painter, const PreviewLine& line, int top, int paperDots)
{
    // Free space is clamped to zero, so an overlong line starts at the margin. Centred on 512
    // dots, a 200-dot line starts at 24 + 156 = 180.
    const int freeDots = std::max(0, paperDots - line.widthDots());
    int x = kMargin + (line.align == PreviewLine::Align::Center  ? freeDots / 2
                       : line.align == PreviewLine::Align::Right ? freeDots
                                                                 : 0);
    const int baseline = top + lineHeight(line) - kLineGap;  // cells stand on the line's bottom
    for (const PreviewRun& run : line.runs) {
        const QFont font = cellFont(run.style);
        const qreal descent = QFontMetricsF(font).descent();
        const int cellWidth = run.style.cellWidth();
        painter.setFont(font);
        painter.setPen(run.style.red ? kRedInk : kInk);
        // Each character is placed in its own cell and scaled alone, so spacing follows the
        // printer's cell width rather than the font's advance. Drawing at -descent keeps
        // descenders inside the cell.
        for (QChar c : run.text) {
            painter.save();
            painter.translate(x, baseline);
            painter.scale(run.style.width, run.style.height);
            painter.drawText(QPointF(0, -descent), QString(c));
            painter.restore();
            // The underline takes the pen colour, so red runs get a red underline.
            if (run.style.underline)
                painter.fillRect(x, baseline - 2, cellWidth, 2, painter.pen().color());
            x += cellWidth;
        }
    }
}

}  // namespace

// Heights are summed first because the image size must be fixed before painting.
QImage DrawTicketPreview(const TicketPreview& preview)
{
    int height = 2 * kMargin;
    for (const PreviewLine& line : preview.lines)
        height += lineHeight(line);
    QImage image(preview.paperDots + 2 * kMargin, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    int top = kMargin;
    for (const PreviewLine& line : preview.lines) {
        if (!line.marker.isEmpty())
            drawMarker(painter, line.marker, top, preview.paperDots);
        else
            drawTextLine(painter, line, top, preview.paperDots);
        top += lineHeight(line);
    }
    return image;
}
