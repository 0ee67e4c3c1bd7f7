#pragma once
#include "platform/status.h"

#include <QDate>
#include <QString>

class Database;

// The POS journals of card payments taken at a handheld: `econl` (EC direct debit) and `cconl`
// (credit cards). Only the masked card number is kept.
struct CardJournalEntry {
    QDate date;
    qint32 amount = 0;  // cents
    QString expiry;
    QString trace;
    QString receiptNumber;  // the middleware's "Beleg-Nr"
    // EC
    QString bankCode;
    QString account;
    QString sequenceNumber;
    // credit
    QString maskedCard;
    QString aid;
};

Status InsertEcJournal(Database& db, const CardJournalEntry& entry);
Status InsertCreditJournal(Database& db, const CardJournalEntry& entry);
