/*
 * Fixture for the selection-list tests. Each test gets a TempSqlite database holding the tables
 * that BuildSelectionLists reads and writes, plus a ScriptedOperator that stands in for the
 * operator port. Helpers insert groups, articles, side dishes and settings, and read omanlisttab
 * back as text lines or as list names. build() runs the real build against this database and
 * operator.
 */
#pragma once
// A till database with the tables the selection lists read and write, as the reference schema
// declares them, and helpers that fill it and read the lists back.
#include "orders/selection_lists.h"
#include "platform/database.h"
#include "testsupport/scripted_operator.h"
#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

// The key (listname, listindex) turns a repeated index within one list into a failed insert.
inline const QStringList kSelectionListTables = {
    "CREATE TABLE artgrp ( artgrp INTEGER NOT NULL PRIMARY KEY, grpbez TEXT DEFAULT '', "
    "artgrp2 INTEGER DEFAULT 0, kueprt INTEGER DEFAULT 0 )",
    "CREATE TABLE artikel ( artnr TEXT NOT NULL PRIMARY KEY, artbez TEXT DEFAULT '', artgrp INTEGER DEFAULT 0 )",
    "CREATE TABLE belaege ( belnr INTEGER NOT NULL PRIMARY KEY, belbez TEXT DEFAULT '', "
    "preis1 INTEGER DEFAULT 0, preis2 INTEGER DEFAULT 0, preis3 INTEGER DEFAULT 0 )",
    "CREATE TABLE params ( code TEXT NOT NULL PRIMARY KEY, wert TEXT DEFAULT '' )",
    "CREATE TABLE omanlisttab ( listname TEXT NOT NULL, listindex INTEGER NOT NULL, artnr TEXT DEFAULT '', "
    "artbez TEXT DEFAULT '', PRIMARY KEY (listname, listindex) )",
};

class SelectionListsTest : public ::testing::Test {
protected:
    // If the tables could not be created, the assertion stops the test before any helper runs.
    void SetUp() override { ASSERT_TRUE(till.ok()); }

    void run(const QString& sql, const QVariantList& binds = {})
    {
        const Status r = db().exec(sql, binds);
        // The assertion ends only this helper, but it still marks the test as failed and names the
        // statement.
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.text().toStdString();
    }
    void group(int number, const QString& name) { run("INSERT INTO artgrp (artgrp, grpbez) VALUES (?, ?)", {number, name}); }
    void article(const QString& artnr, const QString& name, int group)
    {
        run("INSERT INTO artikel (artnr, artbez, artgrp) VALUES (?, ?, ?)", {artnr, name, group});
    }
    void sideDish(int number, const QString& name) { run("INSERT INTO belaege (belnr, belbez) VALUES (?, ?)", {number, name}); }
    void param(const QString& code, const QString& value) { run("INSERT INTO params (code, wert) VALUES (?, ?)", {code, value}); }

    // One list of omanlisttab as "index artnr text" lines, in index order.
    QStringList list(const QString& name)
    {
        QStringList lines;
        Rows rows = db().query("SELECT * FROM omanlisttab WHERE listname = ? ORDER BY listindex", {name});
        EXPECT_TRUE(rows.ok()) << rows.status().text().toStdString();
        while (rows.next())
            lines << QString("%1 %2 %3").arg(rows.integer("listindex")).arg(rows.text("artnr"), rows.text("artbez"));
        return lines;
    }
    QStringList listNames()
    {
        QStringList names;
        // Names are returned distinct and sorted, so the expected order is alphabetical, not the
        // build order.
        Rows rows = db().query("SELECT DISTINCT listname FROM omanlisttab ORDER BY listname");
        while (rows.next())
            names << rows.text("listname");
        return names;
    }

    // Uses the scripted operator. A test that needs another port calls BuildSelectionLists
    // directly.
    SelectionListsBuilt build() { return BuildSelectionLists(db(), op); }
    Database& db() { return till.db(); }

    TempSqlite till{kSelectionListTables};
    ScriptedOperator op;
};
