/*
 * Writes one card payment into the till's journal tables: an EC debit into econl and a credit card
 * into cconl. The date goes into the statement as an SQL literal in the connection's dialect. The
 * other values are bound to the placeholders in order, and filnr and kdnr are fixed at 0.
 */
#include "orders/card_journal.h"

#include "common/sql_literals.h"
#include "platform/database.h"

Status InsertEcJournal(Database& db, const CardJournalEntry& e)
{
    // The holder column gets "ELV", the bank code and the account separated by blanks; bank 12345
    // with account 678 gives "ELV 12345 678".
    const QString holder = QStringLiteral("ELV ") + e.bankCode + u' ' + e.account;
    return db.exec(QStringLiteral("INSERT INTO econl ( filnr, datum, blz, kto, kafolgnr, verfall, ktoinh, betrag, trace, "
                                  "belnr, kdnr ) VALUES ( 0 , ")
                       + SqlDate(e.date, db.dialect()) + QStringLiteral(" , ? , ? , ? , ? , ? , ? , ? , ? , 0 ) "),
                   {e.bankCode, e.account, e.sequenceNumber, e.expiry, holder, e.amount, e.trace, e.receiptNumber});
}

Status InsertCreditJournal(Database& db, const CardJournalEntry& e)
{
    // The card name is written as an empty literal, so six bound values fill the six placeholders.
    return db.exec(QStringLiteral("INSERT INTO cconl ( filnr, datum, cardno, cardname, verfall, betrag, aid2, trace, belnr, "
                                  "kdnr ) VALUES ( 0 , ")
                       + SqlDate(e.date, db.dialect()) + QStringLiteral(" , ? , '' , ? , ? , ? , ? , ? , 0 ) "),
                   {e.maskedCard, e.expiry, e.amount, e.aid, e.trace, e.receiptNumber});
}
