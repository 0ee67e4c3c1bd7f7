#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A request file as the middleware reads it, checked against its form: "key:value" lines in the
// order of the function, CR LF, an amount above 0, tracks of digits and "=". Only the masked card
// number is kept.
struct CheckedRequest {
    bool complete = false;  // ends with CR LF and carries a function and an amount
    QString function;       // "00" (track data) or "10" (typed card)
    QString kind;           // "credit", "credit_typed", "debit"
    qint64 amount = 0;
    QString maskedCard;
    QStringList problems;   // departures from the form, empty when there are none
};

CheckedRequest CheckRequest(const QByteArray& bytes);
