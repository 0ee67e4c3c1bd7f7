/*
 * Shows a handheld row's note on the main window. Each HandheldNotePicture watches the shared
 * HandheldNotes model for its own row, shows itself while a note is stored there and hides
 * otherwise, and repaints through PaintHandheldNote. PaintHandheldNote maps the 2000-unit box onto
 * any rectangle, so the window and the tests share the same drawing.
 */
#include "orders/handheld_note_window.h"

#include "orders/handheld_note.h"

#include <QPainter>

HandheldNotePicture::HandheldNotePicture(const HandheldNotes& notes, int row, QWidget* parent)
    : QWidget(parent), notes_(notes), row_(row)
{
    setVisible(notes.shown(row) != nullptr);
    // The model signals for every row. Other rows are ignored, and for its own row the widget
    // reads the model again instead of trusting the signal.
    connect(&notes, &HandheldNotes::noteChanged, this, [this](int changed) {
        if (changed != row_)
            return;
        setVisible(notes_.shown(row_) != nullptr);
        update();
    });
}

QSize HandheldNotePicture::sizeHint() const
{
    // The box's 2000 twips at the screen's resolution.
    const int side = qRound(HandheldNote::kBoxMillimetres / 25.4 * logicalDpiX());
    return {side, side};
}

void HandheldNotePicture::paintEvent(QPaintEvent*)
{
    // A hidden row paints nothing. The widget is also invisible then.
    if (const HandheldNote* note = notes_.shown(row_)) {
        QPainter painter(this);
        PaintHandheldNote(painter, *note, rect());
    }
}

void PaintHandheldNote(QPainter& painter, const HandheldNote& note, const QRectF& box)
{
    painter.fillRect(box, Qt::white);
    // Separate scales let a box that is not square stretch the drawing to fill it.
    const double scaleX = box.width() / HandheldNote::kBoxUnits;
    const double scaleY = box.height() / HandheldNote::kBoxUnits;
    // A dot covers one bitmap pixel's 10 units, but never less than one device pixel, so points do
    // not vanish in small boxes. For example, 0.05 * 10 = 0.5 becomes 1.
    const QSizeF dot(std::max(1.0, scaleX * HandheldNote::kUnitsPerPixel), std::max(1.0, scaleY * HandheldNote::kUnitsPerPixel));
    for (const QPoint& p : note.points)
        painter.fillRect(QRectF(QPointF(box.left() + p.x() * scaleX, box.top() + p.y() * scaleY), dot), Qt::black);
}
