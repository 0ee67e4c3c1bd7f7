/*
 * Draws a handheld's simulated display with QPainter in display pixels. PaintDisplay clips to the
 * kSize square and fills the background. It then draws the title bar, the texts cell by cell, and
 * the touch buttons, with any message box on top. It saves and restores the painter state around
 * all of this. RenderDisplay wraps PaintDisplay into a scaled RGB32 image, while the display
 * widget calls PaintDisplay directly with its own scale.
 */
#include "display_painter.h"

#include "handheld.h"

#include <QFont>
#include <QPainter>

namespace {

// One palette serves everything drawn: the background, ink for text, outlines and title bars, and
// the button face.
const QColor kBackground(0xC9, 0xD3, 0xB6);
const QColor kInk(0x1E, 0x24, 0x1A);
const QColor kButtonFace(0xE4, 0xEA, 0xD8);

QFont displayFont(bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    // Text is sized in pixels, one pixel taller than a text cell, so the glyph size does not
    // depend on the screen's DPI.
    font.setPixelSize(HandheldDisplay::kTextCellHeight + 1);
    font.setBold(bold);
    return font;
}

// Character by character on the cell grid, so columns line up whatever the font's advance.
void drawCells(QPainter& painter, QPoint at, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Cell i starts i cell widths right of `at`; for a cell w pixels wide, character 2 starts
        // at at.x() + 2w.
        const QRect cell(at.x() + int(i) * HandheldDisplay::kTextCellWidth, at.y(), HandheldDisplay::kTextCellWidth,
                         HandheldDisplay::kTextCellHeight);
        // Each glyph is centred in its cell, padded by 2 pixels sideways and 1 pixel vertically,
        // so glyphs a little larger than the cell stay centred on it.
        painter.drawText(cell.adjusted(-2, -1, 2, 1), Qt::AlignCenter, QString(text[i]));
    }
}

void drawButton(QPainter& painter, const TouchButton& button)
{
    // Inset by half a pixel so the 1-pixel antialiased outline falls on whole pixels inside the
    // button's rect.
    const QRectF rect = QRectF(button.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kButtonFace);
    painter.drawRoundedRect(rect, 3, 3);
    painter.setFont(displayFont(false));
    QString caption = HandheldDisplay::shownCaption(button.caption).trimmed();
    // Buttons that open a list get a right-pointing triangle after the caption.
    if (button.opensList())
        caption += QChar(0x25B8);
    painter.drawText(rect, Qt::AlignCenter, caption);
}

void drawMessage(QPainter& painter, const MessageBox& message)
{
    // A fixed box sits 10 pixels in from each side, from y 40 to 120. It has a 14-pixel title bar
    // in inverse colours, word-wrapped text below, and an OK mark along the bottom.
    const QRect box(10, 40, HandheldDisplay::kSize - 20, 80);
    painter.setPen(QPen(kInk, 2));
    painter.setBrush(kBackground.lighter(108));
    painter.drawRect(box);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 14), kInk);
    painter.setPen(kBackground);
    painter.setFont(displayFont(true));
    painter.drawText(QRect(box.left(), box.top(), box.width(), 14), Qt::AlignCenter, message.title);
    painter.setPen(kInk);
    painter.setFont(displayFont(false));
    painter.drawText(box.adjusted(4, 16, -4, -14), Qt::AlignCenter | Qt::TextWordWrap, message.text.trimmed());
    painter.drawText(box.adjusted(0, 0, 0, -2), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("[ OK ]"));
}

}  // namespace

void PaintDisplay(QPainter& painter, const Handheld& handheld)
{
    const HandheldDisplay& display = handheld.display;
    // save/restore keeps the clip, pen, brush, font and render hints from leaking into the
    // caller's painter, which may already be scaled.
    painter.save();
    painter.setClipRect(0, 0, HandheldDisplay::kSize, HandheldDisplay::kSize);
    painter.fillRect(0, 0, HandheldDisplay::kSize, HandheldDisplay::kSize, kBackground);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    if (!display.title().isEmpty()) {
        painter.fillRect(0, 0, HandheldDisplay::kSize, HandheldDisplay::kTitleHeight, kInk);
        painter.setPen(kBackground);
        painter.setFont(displayFont(true));
        // The title text is centred vertically within kTitleHeight.
        drawCells(painter, QPoint(2, (HandheldDisplay::kTitleHeight - HandheldDisplay::kTextCellHeight) / 2), display.title());
    }
    painter.setPen(kInk);
    for (const DisplayText& text : display.texts()) {
        painter.setFont(displayFont(text.bold));
        drawCells(painter, text.at, text.text);
    }
    for (const TouchButton& button : display.buttons())
        drawButton(painter, button);
    // The message box is drawn last so it covers the texts and buttons.
    if (handheld.message)
        drawMessage(painter, *handheld.message);
    painter.restore();
}

QImage RenderDisplay(const Handheld& handheld, int scale)
{
    // Each display pixel becomes scale × scale image pixels. PaintDisplay fills the whole square,
    // so no uninitialised image data remains.
    QImage image(HandheldDisplay::kSize * scale, HandheldDisplay::kSize * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintDisplay(painter, handheld);
    return image;
}
