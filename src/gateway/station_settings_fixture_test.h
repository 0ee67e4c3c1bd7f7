/*
 * Gives each dialog test a fresh temporary SQLite database, seeded with port '3' and three learned
 * keys. Its helpers run statements and fail the test on any error. They also read back the stored
 * port, the change time and the scancodes in id order. The clock is fixed, so any stored time is
 * predictable.
 */
#pragma once
// A till database with the single-row system table and the learned keys, as the reference schema
// declares them.
#include "platform/clock.h"
#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

class StationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(till.ok());
        db().setLiteralForms({"MS-JET", "D", 0});
        run("INSERT INTO system (id, comoman) VALUES (1, '3')");
        // Autoincrement ids follow insert order, giving 17, 18, 33 in id order, which keyScancodes
        // reads.
        run("INSERT INTO omancodetab (scancode, artnr, artbez) VALUES ('17', '301', 'Wiener Schnitzel'), "
            "('18', '302', 'Schweinebraten'), ('33', 'GRP:4', 'Desserts')");
    }

    void run(const QString& sql, const QVariantList& binds = {})
    {
        const Status r = db().exec(sql, binds);
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.text().toStdString();
    }
    QString storedPort()
    {
        Rows rows = db().query("SELECT comoman FROM system");
        // Returns "<no row>" for an empty table, so a port comparison fails visibly instead of
        // matching an empty value.
        return rows.next() ? rows.text("comoman") : "<no row>";
    }
    QDateTime storedChange()
    {
        Rows rows = db().query("SELECT moddate FROM system");
        return rows.next() ? rows.dateTime("moddate") : QDateTime();
    }
    QStringList keyScancodes()
    {
        QStringList scancodes;
        Rows rows = db().query("SELECT scancode FROM omancodetab ORDER BY id");
        while (rows.next())
            scancodes << rows.text("scancode");
        return scancodes;
    }
    Database& db() { return till.db(); }

    // The CHECK (id = 1) keeps the system table at one row at most.
    TempSqlite till{{
        "CREATE TABLE system ( id INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (id = 1), moddate DATETIME, "
        "comoman TEXT DEFAULT '' )",
        "CREATE TABLE omancodetab ( id INTEGER PRIMARY KEY AUTOINCREMENT, scancode TEXT NOT NULL, "
        "artnr TEXT DEFAULT '', artbez TEXT DEFAULT '' )",
    }};
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(18, 15, 7))};
};
