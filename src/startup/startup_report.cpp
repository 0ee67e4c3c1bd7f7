#include "startup/startup_report.h"

#include "common/connection_text.h"

void ReportStart(const Settings& s, const Database& db, StatusLog& log)
{
    const QString where = db.dialect().engine() == DbEngine::Sqlite ? s.databaseFile
                          : s.dbType == u"MS-SQL"                   ? s.dbServer
                                                                    : MaskConnectionSecrets(s.odbcDsn);
    log.log(QStringLiteral("Datenbank geöffnet: Typ %1, %2 (%3)").arg(s.dbType, engineName(db.dialect().engine()), where));
    log.log(QStringLiteral("Datumsformat %1, Boolean-TRUE-Wert %2").arg(s.literals.dateFlag).arg(s.literals.trueValue));
    log.log(QStringLiteral("MwSt-Sätze: %1 / %2 / %3 / %4")
                .arg(s.vatRates[0])
                .arg(s.vatRates[1])
                .arg(s.vatRates[2])
                .arg(s.vatRates[3]));
    log.log(QStringLiteral("Kasse %1, Programmverzeichnis %2").arg(s.registerNumber).arg(s.programFolder));
}
