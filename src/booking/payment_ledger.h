#pragma once
#include "platform/status.h"

#include <QString>

struct BookingContext;

// Buch2Buchen: one payment booking of a receipt, numbered from range "BUNR2", with its check code.
// A cash booking ("BAR") also moves the cash drawer (BarsaldoBuchen); its result is then the result.
Status Buch2Buchen(const BookingContext& ctx, qint32 typ, qint32 bunr, qint32 seqnr, const QString& zahlart,
                   qint32 betrag, const QString& txt, qint32 kdnr);
