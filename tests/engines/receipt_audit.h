#pragma once
// What must hold of the receipts after any number of tills, crashes and restarts: numbers without
// gap or double, every receipt whole, one unbroken turnover chain and cash balance, signatures that
// match their receipt. Checked with gtest assertions against the rows themselves.
#include "booking/receipt_signature.h"
#include "cipher/cipher_key.h"
#include "platform/database.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// The receipt-booker's table: three positions, 4920 cents, cash.
inline constexpr qint64 kBookerReceiptAmount = 4920;
inline constexpr qint64 kBookerPositions = 3;

inline qint64 auditScalar(Database& db, const QString& sql)
{
    Rows rows = db.query(sql);
    EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << rows.status().text().toStdString();
    return rows.next() ? rows.integer("v") : -1;
}

// Returns the number of receipts found (1..n without gap); records a failure for every breach.
inline qint64 AuditBookerReceipts(Database& db, const CipherKey& key)
{
    Rows k = db.query("SELECT bunr, seqnr, datumzeit, betrag, umsatzzaehler, sum0, sum1, sum2, sum3, zahlart, "
                      "signatur0 FROM kass ORDER BY bunr");
    EXPECT_TRUE(k.ok()) << k.status().text().toStdString();
    qint64 expected = 1, turnover = 0;
    std::set<qint64> seqnrs;
    while (k.next()) {
        const qint64 bunr = k.integer("bunr");
        EXPECT_EQ(bunr, expected) << "receipt numbers have a gap or a double";
        expected = bunr + 1;
        seqnrs.insert(k.integer("seqnr"));
        EXPECT_EQ(k.integer("betrag"), kBookerReceiptAmount) << bunr;
        turnover += k.integer("betrag");
        // receipt 1 starts the chain at 0; every later one carries the sum of all before and itself
        if (bunr > 1) {
            EXPECT_EQ(k.integer("umsatzzaehler"), turnover) << "turnover chain broken at " << bunr;
        }
        SignedFigures f;
        f.bunr = qint32(bunr);
        f.date = k.dateTime("datumzeit").date();
        f.timeText = k.dateTime("datumzeit").time().toString("HH:mm:ss");
        f.sum0 = qint32(k.integer("sum0"));
        f.sum1 = qint32(k.integer("sum1"));
        f.sum2 = qint32(k.integer("sum2"));
        f.sum3 = qint32(k.integer("sum3"));
        f.counter = k.integer("umsatzzaehler");
        f.zahlart = k.text("zahlart");
        const auto signature = Signatur0Text(f, key);
        EXPECT_TRUE(signature.ok) << signature.errorText.toStdString();
        EXPECT_EQ(k.text("signatur0"), signature.value) << "signatur0 does not match receipt " << bunr;
    }
    const qint64 receipts = expected - 1;
    EXPECT_EQ(qint64(seqnrs.size()), receipts) << "a sequence number was handed out twice";

    // Whole or absent: every part of a receipt belongs to a header, and every header has all parts.
    const QString perReceipt = "SELECT COUNT(*) AS v FROM kass WHERE (SELECT COUNT(*) FROM %1 WHERE %1.bunr = "
                               "kass.bunr) <> %2";
    EXPECT_EQ(auditScalar(db, perReceipt.arg("kasspro").arg(kBookerPositions)), 0) << "positions missing";
    EXPECT_EQ(auditScalar(db, perReceipt.arg("buch2").arg(1)), 0) << "payment booking missing";
    EXPECT_EQ(auditScalar(db, perReceipt.arg("barsaldo").arg(1)), 0) << "cash ledger row missing";
    for (const char* table : {"kasspro", "buch2", "barsaldo"}) {
        EXPECT_EQ(auditScalar(db, QString("SELECT COUNT(*) AS v FROM %1 WHERE bunr NOT IN (SELECT bunr FROM kass)")
                                      .arg(table)),
                  0)
            << table << " rows without their receipt";
    }
    EXPECT_EQ(auditScalar(db, "SELECT COUNT(DISTINCT bunr2) AS v FROM buch2"), receipts);
    EXPECT_EQ(auditScalar(db, "SELECT COUNT(DISTINCT lfdnr) AS v FROM barsaldo"), receipts);

    // Each till's cash drawer keeps its own running balance, row by row.
    Rows b = db.query("SELECT id, kasse, betrag, saldo FROM barsaldo ORDER BY kasse, id");
    std::map<qint64, qint64> saldoPerTill;
    while (b.next()) {
        qint64& saldo = saldoPerTill[b.integer("kasse")];
        saldo += b.integer("betrag");
        EXPECT_EQ(b.integer("saldo"), saldo) << "cash balance broken at row " << b.integer("id");
    }
    return receipts;
}
