#pragma once
#include "platform/database.h"

#include <QStringList>
#include <QTemporaryDir>

// A fresh SQLite file in its own temporary folder, opened, with the given DDL run on it. A failing
// statement is reported as a test failure and leaves ok() false. Folder and file go with the object.
class TempSqlite {
public:
    explicit TempSqlite(const QStringList& ddl = {});

    bool ok() const { return ok_; }
    Database& db() { return db_; }
    QString filePath() const;
    QString folder() const;  // ends in "/"

private:
    QTemporaryDir dir_;
    Database db_;
    bool ok_ = false;
};
