#pragma once
#include "preview/ticket_preview.h"

#include <QImage>

// A picture of the printout on receipt paper, one pixel a printer dot (180 dpi): text in DejaVu
// Sans Mono in the cells of the printer's fonts, double height and width drawn that big, bold,
// underline and the second colour as printed; cuts, drawer kicks and logos as grey labelled rules.
// Needs a QGuiApplication (fonts).
QImage DrawTicketPreview(const TicketPreview& preview);
