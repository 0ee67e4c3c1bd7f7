#pragma once
#include "platform/status.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class Database;
struct SqlWrite;

// One row of a multi-row INSERT: its VALUES group ("( ?, ?, 'literal' )") and the values bound to it.
struct InsertRow {
    QString values;
    QVariantList binds;
};

// Writes `rows` under `head` ("INSERT INTO t ( a, b ) VALUES ") in as few statements as every
// engine's limits allow (one round trip each on a server instead of one a row), each statement
// undoable alone under `savepointName`. The rows of a statement that fails are handed to
// `oneByOne(first, count)`, which writes them as single rows, so that a bad row still fails and is
// reported alone, as before.
void InsertRows(Database& db, const QString& savepointName, const QString& head, const QList<InsertRow>& rows,
                const std::function<void(qsizetype first, qsizetype count)>& oneByOne);

// For rows that go in all or not at all (a booking's): as InsertRows, but the rows of a statement
// that fails go one by one only up to the first that fails, whose status is the answer and whose
// index `failedRow` tells (-1 when all went in).
Status InsertAllRows(Database& db, const QString& savepointName, const QString& head, const QList<InsertRow>& rows,
                     qsizetype* failedRow = nullptr);

// The statements InsertRows would run, for writes that go with others (Database::execTogether).
QList<SqlWrite> InsertWrites(const QString& head, const QList<InsertRow>& rows);

// One row alone, undoable under `savepointName`: how `oneByOne` writes each of its rows.
Status InsertSingleRow(Database& db, const QString& savepointName, const QString& head, const InsertRow& row);
