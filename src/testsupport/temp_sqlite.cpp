/*
 * The constructor creates test.db in a fresh temporary folder, opens it, and runs the DDL
 * statements in order, stopping at the first failure.
 */
#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

TempSqlite::TempSqlite(const QStringList& ddl)
{
    if (!dir_.isValid()) {
        ADD_FAILURE() << "no temporary folder: " << dir_.errorString().toStdString();
        return;
    }
    ConnectionSpec connectionSpec;
    connectionSpec.engine = DbEngine::Sqlite;
    connectionSpec.target = filePath();
    const Status opened = db_.open(connectionSpec);
    if (!opened.ok()) {
        ADD_FAILURE() << "cannot open " << filePath().toStdString() << ": " << opened.text().toStdString();
        return;
    }
    for (const QString& statement : ddl) {
        const Status r = db_.exec(statement);
        if (!r.ok()) {
            ADD_FAILURE() << statement.toStdString() << ": " << r.text().toStdString();
            return;
        }
    }
    // Reached only when the folder, the open and every statement succeeded; any early return
    // leaves ok() false.
    ok_ = true;
}

QString TempSqlite::filePath() const { return dir_.filePath(QStringLiteral("test.db")); }

QString TempSqlite::folder() const { return dir_.path() + u'/'; }
