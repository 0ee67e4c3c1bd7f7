#pragma once
#include "platform/database.h"

// A database of its own on a test server, so tests run in parallel: created under a unique name
// through the admin connection, dropped again when the object goes.
class ScratchDatabase {
public:
    // adminConnection: ODBC connection text to any database of the server (its default one).
    ScratchDatabase(DbEngine engine, QString adminConnection);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const Status& created() const { return created_; }
    const QString& name() const { return name_; }
    ConnectionSpec connectionSpec() const;  // the connection text with its database replaced

private:
    DbEngine engine_;
    QString adminConnection_;
    QString name_;
    Status created_;
};

// Pieces of an ODBC connection text ("KEY=value;..."); keys compare without letter case.
QString connectionValue(const QString& connectionText, const QStringList& keys);  // first match, or ""
QString withoutKeys(const QString& connectionText, const QStringList& keys);
// The text with its database (key DATABASE or DB) set to `database`.
QString withDatabase(const QString& connectionText, const QString& database);
