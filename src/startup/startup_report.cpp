/*
 * Builds the four status-log lines that describe a finished start: database type and location,
 * probed literal forms, VAT rates, and register number with program folder. StartFacts returns
 * them, and ReportStart writes each one to the status log in order.
 */
#include "startup/startup_report.h"

#include "common/connection_text.h"

QStringList StartFacts(const Settings& s, const Database& db)
{
    // The location shown depends on the engine: the file path for SQLite, the server for MS-SQL,
    // and otherwise the ODBC DSN passed through MaskConnectionSecrets before it reaches the log.
    const QString where = db.dialect().engine() == DbEngine::Sqlite ? s.databaseFile
                          : s.dbType == u"MS-SQL"                   ? s.dbServer
                                                                    : MaskConnectionSecrets(s.odbcDsn);
    return {QStringLiteral("Datenbank geöffnet: Typ %1, %2 (%3)").arg(s.dbType, engineName(db.dialect().engine()), where),
            QStringLiteral("Datumsformat %1, Boolean-TRUE-Wert %2").arg(s.literals.dateFlag).arg(s.literals.trueValue),
            QStringLiteral("MwSt-Sätze: %1 / %2 / %3 / %4")
                .arg(s.vatRates[0])
                .arg(s.vatRates[1])
                .arg(s.vatRates[2])
                .arg(s.vatRates[3]),
            QStringLiteral("Kasse %1, Programmverzeichnis %2").arg(s.registerNumber).arg(s.programFolder)};
}

void ReportStart(const Settings& s, const Database& db, StatusLog& log)
{
    for (const QString& fact : StartFacts(s, db))
        log.log(fact);
}
