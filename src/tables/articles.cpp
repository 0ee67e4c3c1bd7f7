#include "tables/articles.h"

namespace Articles {

const QStringList& Columns()
{
    using namespace Column;
    // Not the stock count: the booking takes from it, and the article it has read stays read.
    static const QStringList all{artnr,    artbez,   artgrp,      hasbelag,    mwst,    ausserhaus, typ,
                                 ekpreis,  lagfue,   zutnr,       ticket,      kostenstelle, konto, belpreis,
                                 vkpreis,  vkpreis2, perspreis,   angpreis,    angbis,  ahpreis,    happy1preis,
                                 happy2preis, rabatt, kueartbez,  schankanlcode, printrezept};
    return all;
}

namespace {

// Every column, for the reads that one operation keeps (Database::lookup).
const QString& keptReadHead()
{
    static const QString head =
        QStringLiteral("SELECT ") + Columns().join(QStringLiteral(", ")) + QStringLiteral(" FROM artikel WHERE artnr");
    return head;
}

}  // namespace

Rows Read(Database& db, const QString& artnr, const QStringList& columns)
{
    // Within one operation the article is read once, with every column any reader asks for.
    if (db.readsOnce())
        return db.lookup({QStringLiteral("artikel")}, keptReadHead() + QStringLiteral(" = ?"), {artnr});
    return db.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM artikel WHERE artnr = ?"),
                    {artnr});
}

void ReadTogether(Database& db, const QStringList& artnrs)
{
    // Unchecked: an article the statement missed is read alone, with its own failure.
    (void)db.lookupTogether({QStringLiteral("artikel")}, keptReadHead(), Column::artnr,
                            QVariantList(artnrs.cbegin(), artnrs.cend()));
}

bool InMemory(const Database& db, const QString& artnr)
{
    return db.keeps(keptReadHead() + QStringLiteral(" = ?"), {artnr});
}

Rows ReadNames(Database& db) { return db.query(QStringLiteral("SELECT artnr, artbez FROM artikel ORDER BY artbez")); }

Rows ReadNamesOfGroup(Database& db, qint64 artgrp)
{
    return db.query(QStringLiteral("SELECT artnr, artbez FROM artikel WHERE artgrp = ? ORDER BY artbez"), {artgrp});
}

Status TakeFromStock(Database& db, const QString& artnr, double quantity)
{
    return db.execBesideLookups(QStringLiteral("UPDATE artikel SET bestand = bestand - ? WHERE artnr = ? "),
                                {quantity, artnr});
}

}  // namespace Articles
