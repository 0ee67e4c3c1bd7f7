#pragma once
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// The open order positions of every table (`bestellung`), shared with the tills: the handhelds
// write them, the kitchen run announces them, the checkout marks, discounts and books them. Every
// statement on the table is here; consumers read the rows they get back into their own structs.
namespace OrderRows {

namespace Column {
inline const QString id = QStringLiteral("id");
inline const QString tisch = QStringLiteral("tisch");
inline const QString kompri = QStringLiteral("kompri");
inline const QString kanr = QStringLiteral("kanr");
inline const QString kdnr = QStringLiteral("kdnr");
inline const QString konto = QStringLiteral("konto");
inline const QString gast = QStringLiteral("gast");
inline const QString gang = QStringLiteral("gang");
inline const QString artnr = QStringLiteral("artnr");
inline const QString artbez = QStringLiteral("artbez");
inline const QString artgrp = QStringLiteral("artgrp");
inline const QString menge = QStringLiteral("menge");
inline const QString epreis = QStringLiteral("epreis");
inline const QString opreis = QStringLiteral("opreis");
inline const QString rabatt = QStringLiteral("rabatt");
inline const QString rabgrund = QStringLiteral("rabgrund");
inline const QString mwst = QStringLiteral("mwst");
inline const QString volgew = QStringLiteral("volgew");
inline const QString kueprt = QStringLiteral("kueprt");
inline const QString haskuebon = QStringLiteral("haskuebon");
inline const QString mark = QStringLiteral("mark");
inline const QString payoman = QStringLiteral("payoman");
inline const QString kueinfo = QStringLiteral("kueinfo");
inline const QString info = QStringLiteral("info");
inline const QString belaginfo = QStringLiteral("belaginfo");
inline const QString belnrinfo = QStringLiteral("belnrinfo");
inline const QString insdate = QStringLiteral("insdate");
inline const QString moddate = QStringLiteral("moddate");
}  // namespace Column

// Every column above, for the schema check.
const QStringList& Columns();

// The values a handheld order writes into a new row; the database fills id, dates and marks.
struct OrderRow {
    qint32 tisch = 0;
    qint32 kanr = 0;
    qint32 kdnr = 0;
    qint32 konto = 0;
    QString artnr;
    QString artbez;     // the article's name, not the pad's text
    qint32 artgrp = 0;
    qint32 menge = 0;
    qint32 epreis = 0;  // unit price with side dishes, cents; also the row's opreis
    qint32 kueprt = 0;
    QString kueinfo;
    QString belaginfo;
    QString belnrinfo;
};

// A new position: no guest, no discount, not yet announced to the kitchen, unmarked. A write to go
// with others (Database::execTogether): a sent line's position goes with its pad line's removal.
SqlWrite InsertWrite(const SqlDialect& dialect, const OrderRow& row);

// Every column of the table's positions marked for payment at a handheld, by id. Any stored true
// counts (1 or -1, as different writers store it), so the test is "not false".
Rows ReadMarkedForPayment(Database& db, qint32 tisch);

// id, artnr, opreis, rabatt, rabgrund of the table's positions, by id; gast 0: every guest's.
Rows ReadOpenPositions(Database& db, qint32 tisch, qint32 gast);

// The table's positions not yet announced to the kitchen, by id.
Rows ReadUnannounced(Database& db, qint32 tisch);

// Marks exactly these positions as announced; rows written meanwhile keep their mark.
Status MarkAnnounced(Database& db, const QList<qint64>& ids);
// Its statements, for writes that go together (Database::execTogether).
QList<SqlWrite> MarkAnnouncedWrites(const SqlDialect& dialect, const QList<qint64>& ids);

// The payment mark of one position, as the checkout at the handheld sets it.
Status SetPayMark(Database& db, qint64 id, bool marked);

// The customer's discount on one position: its unit price after the discount, the discount per
// unit and its reason ("" without one), and the customer.
Status SetDiscount(Database& db, qint64 id, qint32 epreis, qint32 rabatt, const QString& rabgrund, qint32 kdnr);

// The payment marks of exactly these positions.
Status SetPayMarks(Database& db, const QList<qint64>& ids, bool marked);

// id, artnr, artbez, menge, epreis of the table's positions, by id: what a checkout puts on a pad.
Rows ReadForCheckoutPad(Database& db, qint32 tisch);

// Every column of those of `ids` that are positions of `tisch`, by id.
Rows ReadByIds(Database& db, qint32 tisch, const QList<qint64>& ids);

// Removes one booked position while it is still what was booked (its table, quantity and unit
// price); NotFound when it is gone or was changed, so a booking can roll back.
Status DeleteBooked(Database& db, qint32 tisch, qint64 id, qint32 menge, qint32 epreis);

// A position as it was booked.
struct BookedRow {
    qint64 id = 0;
    qint32 menge = 0;
    qint32 epreis = 0;
};

// As DeleteBooked for each row, with one statement while all are still as booked. When one is gone
// or changed, that statement is undone and the rows go one by one, so the failure names the row.
Status DeleteAllBooked(Database& db, qint32 tisch, std::span<const BookedRow> rows);

// Adds `copies` copies of a position with quantity 1, every other column but the id as it is.
Status InsertSingleCopies(Database& db, qint64 id, qint32 copies);

// Removes one position.
Status Delete(Database& db, qint64 id);

}  // namespace OrderRows
