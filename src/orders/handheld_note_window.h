#pragma once
#include <QWidget>

class HandheldNotes;
class QPainter;
struct HandheldNote;

// The picture box of one handheld row on the main window: the row's note while it is handled,
// black points on white scaled to the box, hidden otherwise.
class HandheldNotePicture final : public QWidget {
    Q_OBJECT
public:
    HandheldNotePicture(const HandheldNotes& notes, int row, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const HandheldNotes& notes_;
    const int row_;
};

// Draws the note's box into `box`: white, with each point a black dot of at least one pixel.
void PaintHandheldNote(QPainter& painter, const HandheldNote& note, const QRectF& box);
