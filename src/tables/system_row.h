#pragma once
#include "platform/database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The settings row of the installation (`system`, one row), kept by the tills. It is read fresh
// wherever a change at the till must count at once; each reader names the columns it needs.
namespace SystemRow {

namespace Column {
inline const QString moddate = QStringLiteral("moddate");
inline const QString booltest = QStringLiteral("booltest");  // scratch column of the start probes
inline const QString mwst1 = QStringLiteral("mwst1");
inline const QString mwst2 = QStringLiteral("mwst2");
inline const QString comoman = QStringLiteral("comoman");  // where the base station is attached
inline const QString nokassi0 = QStringLiteral("nokassi0");
inline const QString gstypeu1mwstschl = QStringLiteral("gstypeu1mwstschl");
inline const QString bonvor = QStringLiteral("bonvor");
inline const QString bonshowtischname = QStringLiteral("bonshowtischname");
inline const QString kuebonpreis = QStringLiteral("kuebonpreis");
inline const QString kuebonartnr = QStringLiteral("kuebonartnr");
inline const QString kuebongast = QStringLiteral("kuebongast");
inline const QString kuebonnr = QStringLiteral("kuebonnr");
inline const QString kueartbez = QStringLiteral("kueartbez");
inline const QString kuebongross = QStringLiteral("kuebongross");
inline const QString kuebonkellner = QStringLiteral("kuebonkellner");
inline const QString kuebonkunde = QStringLiteral("kuebonkunde");
inline const QString happy1start = QStringLiteral("happy1start");
inline const QString happy1ende = QStringLiteral("happy1ende");
inline const QString happy2start = QStringLiteral("happy2start");
inline const QString happy2ende = QStringLiteral("happy2ende");
inline const QString bonussystem = QStringLiteral("bonussystem");
inline const QString bonusminums = QStringLiteral("bonusminums");
inline const QString bonusprodm = QStringLiteral("bonusprodm");
inline const QString bonuspunkte = QStringLiteral("bonuspunkte");
inline const QString bewdruck = QStringLiteral("bewdruck");  // 1: receipts carry the hospitality form
// The receipt layout's settings (systemhw overrides slowbon, bondruckport and bondrucker).
inline const QString slowbon = QStringLiteral("slowbon");
inline const QString bonshowartnr = QStringLiteral("bonshowartnr");
inline const QString bonshowtitel = QStringLiteral("bonshowtitel");
inline const QString bonshowrabatt = QStringLiteral("bonshowrabatt");
inline const QString bonshowrueck = QStringLiteral("bonshowrueck");
inline const QString bonshowzeit = QStringLiteral("bonshowzeit");
inline const QString bonshowbed = QStringLiteral("bonshowbed");
// The shop's lines at the top of the EC direct-debit slip.
inline const QString bon1 = QStringLiteral("bon1");
inline const QString bon2 = QStringLiteral("bon2");
inline const QString bon3 = QStringLiteral("bon3");
inline const QString bon4 = QStringLiteral("bon4");
inline const QString bon5 = QStringLiteral("bon5");
inline const QString printbubemerk = QStringLiteral("printbubemerk");
inline const QString bonsumgross = QStringLiteral("bonsumgross");
inline const QString bondruckport = QStringLiteral("bondruckport");
inline const QString bondrucker = QStringLiteral("bondrucker");
inline const QString bontyp = QStringLiteral("bontyp");
inline const QString a4top = QStringLiteral("a4top");
inline const QString a4left = QStringLiteral("a4left");
inline const QString a4lpp = QStringLiteral("a4lpp");
inline const QString fremdwaeh = QStringLiteral("fremdwaeh");
inline const QString waehkurs = QStringLiteral("waehkurs");
inline const QString bonlrand = QStringLiteral("bonlrand");
inline const QString bonmemlogo = QStringLiteral("bonmemlogo");
inline const QString bonmemlogo2 = QStringLiteral("bonmemlogo2");
inline const QString omanuseraumprt = QStringLiteral("omanuseraumprt");
inline const QString blgdruckport = QStringLiteral("blgdruckport");  // the card terminal's receipts
}  // namespace Column

// The port and the printer name of kitchen printer 1 to 4 (kuebonport1, kuebonprt1, ...); the
// till's own row in `systemhw` has the same columns.
QString KitchenPortColumn(int printer);
QString KitchenPrinterColumn(int printer);

// Every column the gateway relies on: those above, the kitchen printers' and those the receipt
// layout reads; for the schema check.
const QStringList& Columns();

// The named columns; every column when `columns` is empty. Within one operation's ReadOnce scope,
// named columns among Columns() come from one read of all of those.
Rows Read(Database& db, const QStringList& columns = {});

// How many rows the table has (-1 when the count gave no row).
Status CountRows(Database& db, qint64* count);

// The start probes: `literal` goes into `column` as written, to learn which forms the engine takes.
Status StoreProbe(Database& db, const QString& column, const QString& literal);

Status SetStationPort(Database& db, const QString& comoman);
// As SetStationPort, and stamps moddate with `when`; `changed` as Database::exec tells it.
Status SetStationPortAt(Database& db, const QString& comoman, const QDateTime& when,
                           int* changed);

}  // namespace SystemRow
