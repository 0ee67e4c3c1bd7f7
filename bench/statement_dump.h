#pragma once
// The statements of one run, values written in as literals and each ended by ";", into the file
// that GW_BENCH_STATEMENTS names (nothing when it is unset): the figures scripts replay them with
// the engine's own client to measure the floor of the same work.
#include "platform/database.h"

#include <QFile>
#include <QStringList>

template <typename Run>
bool DumpStatementsOf(Database& db, Run&& run)
{
    const QString path = qEnvironmentVariable("GW_BENCH_STATEMENTS");
    if (path.isEmpty())
        return true;
    QStringList statements;
    db.setStatementTrace([&statements](const QString& sql) { statements << sql + u';'; });
    run();
    db.setStatementTrace({});
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write((statements.join(u'\n') + u'\n').toUtf8()) >= 0;
}
