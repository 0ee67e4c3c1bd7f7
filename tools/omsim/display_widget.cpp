/*
 * Shows one handheld, looked up by number on each paint and click because it may not exist, and
 * turns left clicks into signals. A click while a message box is shown dismisses it. Otherwise the
 * click is mapped to display pixels and reported if it hits a touch button.
 */
#include "display_widget.h"

#include "base_station.h"
#include "display_painter.h"

#include <QMouseEvent>
#include <QPainter>

DisplayWidget::DisplayWidget(BaseStation& station, qint32 handheld, QWidget* parent)
    : QWidget(parent), station_(station), handheld_(handheld)
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

QSize DisplayWidget::sizeHint() const
{
    return {HandheldDisplay::kSize * kScale, HandheldDisplay::kSize * kScale};
}

void DisplayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Handheld* handheld = station_.handheld(handheld_);
    if (!handheld)
        return;
    painter.scale(kScale, kScale);
    PaintDisplay(painter, *handheld);
}

void DisplayWidget::mousePressEvent(QMouseEvent* event)
{
    const Handheld* handheld = station_.handheld(handheld_);
    if (!handheld || event->button() != Qt::LeftButton)
        return;
    if (handheld->message) {
        emit messageDismissed();
        return;
    }
    // Dividing by kScale maps widget pixels back to display pixels; QPoint division rounds to the
    // nearest integer.
    const QPoint pixel = event->position().toPoint() / kScale;
    if (const TouchButton* button = handheld->display.buttonAt(pixel))
        emit buttonTouched(button->code);
}
