#include "startup/start_sequence.h"

#include "platform/ini_file.h"
#include "startup/configuration_reader.h"
#include "startup/database_opener.h"
#include "startup/dialect_probes.h"
#include "tables/system_row.h"

#include <QDir>

namespace {

StartResult fail(Database& db, int exitCode = kExitStartFailed)
{
    db.close();
    return {std::nullopt, exitCode};
}

void reportSystemUnreadable(OperatorPort& op, const QString& error)
{
    op.message(QStringLiteral("Die Systemeinstellungen (Tabelle system) konnten nicht gelesen werden. "
                              "Das Programm wird beendet.\r\n\r\nFehler: ")
                   + error,
               OperatorPort::Icon::Critical);
}

// An empty `system` table would let the probes find nothing to write and the start go on with
// a guessed date form and VAT rates of 0; it ends the start before the probes instead. A missing
// table is left to the probes and the settings read, which report it.
bool systemRowPresent(Database& db, OperatorPort& op)
{
    qint64 count = -1;
    if (!SystemRow::CountRows(db, &count).ok() || count != 0)
        return true;
    reportSystemUnreadable(op, QStringLiteral("Die Tabelle system enthält keine Zeile."));
    return false;
}

bool readVatRates(Database& db, OperatorPort& op, Settings& s)
{
    s.vatRates = {0.0f, 0.0f, 0.0f, 0.0f};
    Rows rows = SystemRow::Read(db);
    if (rows.next()) {
        s.vatRates[1] = float(rows.number(SystemRow::Column::mwst1));
        s.vatRates[2] = float(rows.number(SystemRow::Column::mwst2));
    }
    if (!rows.ok()) {
        reportSystemUnreadable(op, rows.status().text());
        return false;
    }
    return true;
}

}  // namespace

void PrepareLogFolder(const QString& logFolder, OperatorPort& op)
{
    // The year's folder is new after every New Year; without it the year's logs would be lost.
    const QString statusFolder = logFolder + QStringLiteral("OMAN");
    if (!QDir().mkpath(statusFolder))
        op.message(QStringLiteral("Das Protokollverzeichnis %1 kann nicht angelegt werden.").arg(statusFolder),
                   OperatorPort::Icon::Exclamation);
}

StartResult RunStartSequence(const InstallLocations& where, OperatorPort& op, const Clock& clock, Database& db)
{
    op.progress(QStringLiteral("Lese INI..."));
    const IniFile ini(where.iniPath());
    ConfigurationResult config = ReadConfiguration(ini, where, clock.now());
    if (!config.settings) {
        op.message(config.error, OperatorPort::Icon::Critical);
        return {std::nullopt, kExitConfiguration};
    }
    Settings s = std::move(*config.settings);

    // Before the database: a receipt must never be booked without its check value.
    CipherResult<CipherKey::Loaded> key = CipherKey::loadOrCreate(s.receiptKeyFile);
    if (!key) {
        op.message(QStringLiteral("Der Belegschlüssel kann nicht geladen werden. Das Programm wird beendet.\r\n\r\n")
                       + key.errorText,
                   OperatorPort::Icon::Critical);
        return {std::nullopt, kExitConfiguration};
    }
    PrepareLogFolder(s.logFolder, op);

    op.progress(QStringLiteral("Prüfe Datumsformat..."));
    DatabaseOpener opener(op, ini, where);
    if (!opener.open(s, db))
        return fail(db, opener.failedOnConfiguration() ? kExitConfiguration : kExitStartFailed);
    if (!systemRowPresent(db, op))
        return fail(db);

    op.progress(QStringLiteral("Prüfe Datenbank-Datumsformat..."));
    s.literals.dateFlag = ProbeDateFlag(db, op);
    s.literals.trueValue = 0;
    if (NeedsBooleanProbe(s.dbType)) {
        s.literals.trueValue = ProbeTrueValue(db, op);
        if (s.literals.trueValue == 0) {
            op.message(QStringLiteral("Boolean-TRUE-Wert konnte nicht ermittelt werden."), OperatorPort::Icon::Critical);
            return fail(db);
        }
    }
    db.setLiteralForms(s.literals);
    if (!readVatRates(db, op, s))
        return fail(db);
    return {std::move(s), kExitOk, key.value.key, key.value.created};
}
