#pragma once
#include "platform/database.h"

#include <QString>
#include <QStringList>

// The article master (`artikel`), kept by the tills: the gateway reads it and takes sold
// quantities off the stock. Each reader names the columns it needs, from the constants below.
namespace Articles {

namespace Column {
inline const QString artnr = QStringLiteral("artnr");
inline const QString artbez = QStringLiteral("artbez");
inline const QString artgrp = QStringLiteral("artgrp");
inline const QString hasbelag = QStringLiteral("hasbelag");
inline const QString mwst = QStringLiteral("mwst");
inline const QString ausserhaus = QStringLiteral("ausserhaus");
inline const QString typ = QStringLiteral("typ");
inline const QString ekpreis = QStringLiteral("ekpreis");
inline const QString lagfue = QStringLiteral("lagfue");
inline const QString zutnr = QStringLiteral("zutnr");
inline const QString ticket = QStringLiteral("ticket");
inline const QString kostenstelle = QStringLiteral("kostenstelle");
inline const QString konto = QStringLiteral("konto");
inline const QString belpreis = QStringLiteral("belpreis");
inline const QString vkpreis = QStringLiteral("vkpreis");
inline const QString vkpreis2 = QStringLiteral("vkpreis2");
inline const QString perspreis = QStringLiteral("perspreis");
inline const QString angpreis = QStringLiteral("angpreis");
inline const QString angbis = QStringLiteral("angbis");
inline const QString ahpreis = QStringLiteral("ahpreis");
inline const QString happy1preis = QStringLiteral("happy1preis");
inline const QString happy2preis = QStringLiteral("happy2preis");
inline const QString rabatt = QStringLiteral("rabatt");  // discountable
inline const QString kueartbez = QStringLiteral("kueartbez");
inline const QString schankanlcode = QStringLiteral("schankanlcode");
inline const QString printrezept = QStringLiteral("printrezept");
}  // namespace Column

// Every column above, for the schema check.
const QStringList& Columns();

// The named columns of article `artnr`; no row when there is no such article.
Rows Read(Database& db, const QString& artnr, const QStringList& columns);
// Within one operation, reads these articles with one statement: each Read of one of them then
// comes from memory. Outside one, or when the read fails, Read reads each on its own.
void ReadTogether(Database& db, const QStringList& artnrs);
// Whether Read of the article would now come from memory.
bool InMemory(const Database& db, const QString& artnr);

// artnr and artbez of every article, by name; of one article group when `artgrp` is given.
Rows ReadNames(Database& db);
Rows ReadNamesOfGroup(Database& db, qint64 artgrp);

// Takes `quantity` off the article's stock (negative: puts it back).
Status TakeFromStock(Database& db, const QString& artnr, double quantity);

}  // namespace Articles
