/*
 * Gives each engine test a freshly opened database with the reference schema and one system row,
 * plus a fixed clock, a receipt key and a BookingContext that ties them together with till 3 and
 * cashier 7 "Anna", as the ledger test reads back in kasse, kanr and kaname. Tests move time with
 * clock.set between bookings. The scalar, real and run helpers read one value aliased as v or
 * execute setup SQL, and report any failure together with the statement.
 */
#pragma once
// A fresh reference schema on each engine, with the clock, literal forms, receipt key and till
// the booking routines take.
#include "booking/booking_context.h"
#include "booking_table.h"
#include "cipher/cipher_key.h"
#include "testsupport/engine_test_target.h"
#include "platform/clock.h"
#include "schema_builder.h"

#include <QByteArray>
#include <memory>

class BookingEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Returns early when the base class skipped this engine or already failed fatally, so no
        // schema is built on an unreachable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        db.setLiteralForms(literalFormsOf(spec_.engine));
        const Status opened = db.open(spec_);
        ASSERT_TRUE(opened.ok()) << opened.text().toStdString();
        const Status created = createSchema(db);
        ASSERT_TRUE(created.ok()) << created.text().toStdString();
        ASSERT_TRUE(db.exec("INSERT INTO system ( id ) VALUES ( 1 )").ok());
        ctx = std::make_unique<BookingContext>(
            BookingContext{db, clock, key, 1, 3, Cashier{7, "Anna"}});
    }

    qint64 scalar(const QString& sql, const QVariantList& binds = {})
    {
        Rows rows = db.query(sql, binds);
        EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << rows.status().text().toStdString();
        // A missing row yields -999999, a value that no expectation uses, so an empty result fails
        // the comparison instead of passing as zero.
        return rows.next() ? rows.integer("v") : -999999;
    }

    double real(const QString& sql, const QVariantList& binds = {})
    {
        Rows rows = db.query(sql, binds);
        EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << rows.status().text().toStdString();
        return rows.next() ? rows.number("v") : -999999.0;
    }

    void run(const QString& sql, const QVariantList& binds = {})
    {
        const Status r = db.exec(sql, binds);
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.text().toStdString();
    }

    Database db;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(18, 15, 0))};
    CipherKey key = CipherKey::fromBytes(QByteArray(32, '\x5A'));
    std::unique_ptr<BookingContext> ctx;
};
