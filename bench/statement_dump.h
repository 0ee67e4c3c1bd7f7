#pragma once
// The statements of one run, values written in as literals and each ended by ";": the figures
// compare the gateway's run with the same writes done by the engine's own client.
#include "platform/database.h"

#include <QFile>
#include <QStringList>

template <typename Run>
QStringList StatementsOf(Database& db, Run&& run)
{
    QStringList statements;
    db.setStatementTrace([&statements](const QString& sql) { statements << sql + u';'; });
    run();
    db.setStatementTrace({});
    return statements;
}

// Into the file that GW_BENCH_STATEMENTS names (nothing when it is unset), for the figures scripts.
template <typename Run>
bool DumpStatementsOf(Database& db, Run&& run)
{
    const QString path = qEnvironmentVariable("GW_BENCH_STATEMENTS");
    if (path.isEmpty())
        return true;
    const QStringList statements = StatementsOf(db, run);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write((statements.join(u'\n') + u'\n').toUtf8()) >= 0;
}
