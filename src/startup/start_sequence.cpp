#include "startup/start_sequence.h"

#include "platform/ini_file.h"
#include "startup/configuration_reader.h"
#include "startup/database_opener.h"
#include "startup/dialect_probes.h"
#include "tables/system_row.h"

#include <QDir>
#include <QFile>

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

// From the open database to the probed literal forms and the VAT rates.
StartResult openAndProbe(const InstallLocations& where, OperatorPort& op, const IniFile& ini, Database& db, Settings s)
{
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
    return {std::move(s), kExitOk};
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

StartResult RunStartSequence(const InstallLocations& where, OperatorPort& op, const Clock& clock, Database& db,
                             StartPurpose purpose)
{
    op.progress(QStringLiteral("Lese INI..."));
    const IniFile ini(where.iniPath());
    ConfigurationResult config = ReadConfiguration(ini, where, clock.now());
    if (!config.settings) {
        op.message(config.error, OperatorPort::Icon::Critical);
        return {std::nullopt, kExitConfiguration};
    }
    Settings s = std::move(*config.settings);
    for (const QString& warning : config.warnings)
        op.message(warning, OperatorPort::Icon::Exclamation);

    // Before the database: a receipt must never be booked without its check value. A check makes
    // nothing: a key made by whoever runs it might not be readable by the service.
    if (purpose == StartPurpose::Check && !QFile::exists(s.receiptKeyFile)) {
        op.message(QStringLiteral("Der Belegschlüssel %1 fehlt noch; der erste Start legt ihn an.").arg(s.receiptKeyFile),
                   OperatorPort::Icon::Information);
        return openAndProbe(where, op, ini, db, std::move(s));
    }
    CipherResult<CipherKey::Loaded> key = CipherKey::loadOrCreate(s.receiptKeyFile);
    if (!key) {
        op.message(QStringLiteral("Der Belegschlüssel kann nicht geladen werden. Das Programm wird beendet.\r\n\r\n")
                       + key.errorText,
                   OperatorPort::Icon::Critical);
        return {std::nullopt, kExitConfiguration};
    }
    if (purpose == StartPurpose::Serve)
        PrepareLogFolder(s.logFolder, op);

    StartResult started = openAndProbe(where, op, ini, db, std::move(s));
    if (started.settings) {
        started.receiptKey = key.value.key;
        started.receiptKeyCreated = key.value.created;
    }
    return started;
}
