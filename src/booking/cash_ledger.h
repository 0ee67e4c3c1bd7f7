#pragma once
#include "platform/status.h"

#include <QString>

struct BookingContext;

// BarsaldoBuchen: a cash drawer movement of this till with its running balance. The movement's
// number (range "BARSNR") is drawn before the balance is read, so tills booking cash at the same
// moment wait for each other and never build on the same balance.
Status BarsaldoBuchen(const BookingContext& ctx, qint32 bunr, qint32 betrag, const QString& txt);
