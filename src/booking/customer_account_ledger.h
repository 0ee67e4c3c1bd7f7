#pragma once
#include "platform/status.h"

#include <QString>

struct BookingContext;

// KdktoBuchen: a movement on customer `kdnr`'s account with its running balance. A charge is a
// negative amount, so a customer who owes money has a negative balance.
Status KdktoBuchen(const BookingContext& ctx, qint32 kdnr, qint32 betrag, const QString& txt, qint32 bunr = 0);
