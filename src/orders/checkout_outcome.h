#pragma once
#include <QString>
#include <QtGlobal>

// What settling a table at the handheld came to, and so what the waiter is told.
struct CheckoutAtHandheld {
    enum class Kind {
        Booked,         // the receipt is in the database
        NothingMarked,  // no line of this handheld's pad is marked: nothing booked
        TableChanged,   // a marked line was changed or paid meanwhile: nothing booked, reload
        Failed,         // nothing booked; the status log and error log say why
    };
    Kind kind = Kind::Failed;
    qint32 bunr = -1;
    bool printed = false;  // Booked: the receipt reached its printer

    // The message screen's title and text; `paidWith` names the payment ("BAR-Zahlung").
    QString title() const;
    QString text(const QString& paidWith) const;
};
