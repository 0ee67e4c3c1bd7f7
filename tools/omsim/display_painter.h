#pragma once
#include <QImage>

class QPainter;
struct Handheld;

// Draws a handheld's 160×160 display in display pixels (the caller scales): the texts on their
// cells, the title line, the touch buttons, and a message box over all when one is shown.
void PaintDisplay(QPainter& painter, const Handheld& handheld);

// The display as an image, `scale` screen pixels per display pixel.
QImage RenderDisplay(const Handheld& handheld, int scale);
