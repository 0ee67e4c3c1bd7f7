/*
 * Opens the connection for the configured settings and tells the operator through OperatorPort
 * what happens at each step. open picks the engine from the type. For the embedded engine it first
 * looks for the file and may offer to save where it was found. For MS-SQL it builds a FreeTDS
 * text, and on a failure that is not a refused login it creates `wirtex` through the master
 * database and connects again. Driver texts have the password masked before the operator sees
 * them. configurationFault_ is set only where a changed configuration is the remedy, and callers
 * read it after open returns false.
 */
#include "startup/database_opener.h"

#include "common/connection_text.h"

#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The leading slash lets it be appended straight to a folder, and its length is cut off again to
// get that folder back.
const QString kDbFileName = QStringLiteral("/WIRTEX.MDB");

// The empty path is rejected before QFileInfo sees it.
bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// Error texts from drivers may echo what they were given; a password must not reach the operator.
QString withoutSecret(QString text, const QString& secret)
{
    // Qt's replace with an empty search text would insert the mask between every character.
    if (!secret.isEmpty())
        text.replace(secret, QStringLiteral("***"));
    return text;
}

// SQL Server answers a login to a database it lacks with two messages, 4060 "Cannot open database
// "wirtex" requested by the login. The login failed." and 18456 "Login failed for user 'sa'."
// (German: "Die von der Anmeldung angeforderte „wirtex“-Datenbank kann nicht geöffnet werden. Fehler
// bei der Anmeldung." and "Fehler bei der Anmeldung für den Benutzer „sa“."), which the ODBC driver
// hands on together. Both say the login failed, so the 4060 message decides first.
bool isDatabaseMissing(const Status& failure, const QString& description)
{
    // The text checks also catch answers whose number arrives as -1, with only the message text to
    // go by.
    return failure.number() == 4060 || description.contains(QStringLiteral("Cannot open database"), Qt::CaseInsensitive)
           || description.contains(QStringLiteral("von der Anmeldung angeforderte"));
}

bool isLoginRefused(const Status& failure, const QString& description)
{
    // A missing database is reported together with "Login failed", so it must be ruled out first,
    // or the create path would never be reached.
    if (isDatabaseMissing(failure, description))
        return false;
    return failure.number() == 18456 || description.contains(QStringLiteral("Fehler bei der Anmeldung"))
           || description.contains(QStringLiteral("Login failed"), Qt::CaseInsensitive);
}

}  // namespace

DbEngine EngineForDbType(const QString& dbType)
{
    // The comparison is case-sensitive: "ms-sql", "postgresql" and any unknown type all fall to
    // the embedded engine.
    if (dbType == u"MS-SQL")
        return DbEngine::MsSql;
    if (dbType == u"ODBC" || dbType == u"MYSQL" || dbType == u"PostgreSql")
        return DbEngine::Odbc;
    return DbEngine::Sqlite;
}

QString KnownDbTypeIgnoringCase(const QString& dbType)
{
    // Surrounding blanks are ignored, and the known spelling is returned, so " mysql " gives
    // "MYSQL".
    for (const char* known : {"MS-SQL", "ODBC", "MYSQL", "PostgreSql"}) {
        if (dbType.trimmed().compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return QLatin1String(known);
    }
    return {};
}

QString MsSqlConnectionText(const QString& server, const QString& database, const QString& user,
                            const QString& password)
{
    QString host = server.trimmed();
    QString port = QStringLiteral("1433");
    QString instance;
    // An empty server, "." and "(local)" all mean this machine.
    if (host.compare(u"(local)", Qt::CaseInsensitive) == 0 || host == u"." || host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    // The comma is split off before the backslash. "db.lan,14330" gives host db.lan and port
    // 14330.
    if (const qsizetype comma = host.indexOf(u','); comma >= 0) {
        port = host.mid(comma + 1).trimmed();
        host = host.left(comma).trimmed();
    }
    // "kasse\SQLEXPRESS" gives host kasse and instance SQLEXPRESS.
    if (const qsizetype slash = host.indexOf(u'\\'); slash >= 0) {
        instance = host.mid(slash + 1);
        host = host.left(slash);
    }
    QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=%1;").arg(host);
    // With an instance, PORT is left out, so a port given together with an instance is dropped.
    text += instance.isEmpty() ? QStringLiteral("PORT=%1;").arg(port) : QStringLiteral("INSTANCE=%1;").arg(instance);
    text += QStringLiteral("DATABASE=%1;UID=%2;").arg(database, user);
    if (!password.isEmpty())
        text += QStringLiteral("PWD={%1};").arg(QString(password).replace(u'}', QStringLiteral("}}")));
    return text + QStringLiteral("TDS_Version=7.3;ClientCharset=UTF-8");
}

DatabaseOpener::DatabaseOpener(OperatorPort& op, const IniFile& ini, const InstallLocations& where, Connect connect)
    : op_(op), ini_(ini), where_(where), connect_(std::move(connect))
{
    // Without a test connector, the real Database::open is used.
    if (!connect_)
        connect_ = [](Database& db, const ConnectionSpec& connectionSpec) { return db.open(connectionSpec); };
}

bool DatabaseOpener::open(Settings& settings, Database& db)
{
    switch (EngineForDbType(settings.dbType)) {
    case DbEngine::MsSql: return openMsSql(settings, db);
    case DbEngine::Sqlite:
        // On success this may have replaced settings.databaseFile with a file found elsewhere.
        if (!findEmbeddedFile(settings))
            return false;
        return openEmbedded(settings, db);
    default: return openOdbc(settings, db);
    }
}

bool DatabaseOpener::findEmbeddedFile(Settings& settings)
{
    if (fileExists(settings.databaseFile))
        return true;
    // The executable's folder is searched before the working folder, and the first WIRTEX.MDB
    // found is taken.
    for (const QString& folder : {where_.executableFolder, where_.workingFolder}) {
        const QString candidate = folder + kDbFileName;
        if (!fileExists(candidate))
            continue;
        const QString question = QStringLiteral("Die Datenbank wurde nicht im konfigurierten Verzeichnis gefunden. ")
                                 + QStringLiteral("Es wird die Datenbank ") + candidate
                                 + QStringLiteral(" verwendet. Soll diese Einstellung dauerhaft gespeichert werden ?");
        // Only a yes answer writes the folder to PFADE/DATENBANK. The file found is used for this
        // run either way.
        if (op_.ask(QStringLiteral("SaveFoundDatabase"), question, OperatorPort::Icon::Exclamation))
            ini_.write("PFADE", "DATENBANK", candidate.left(candidate.size() - kDbFileName.size()));
        settings.databaseFile = candidate;
        return true;
    }
    op_.message(QStringLiteral("Die Datenbank wurde nicht im konfigurierten Verzeichnis ") + settings.databaseFile
                    + QStringLiteral(" gefunden. ") + kCrLf + kCrLf
                    + QStringLiteral("Bitte stellen Sie den Pfad zur Datei WIRTEX.MDB in ") + ini_.path()
                    + QStringLiteral(" ein."),
                OperatorPort::Icon::Exclamation);
    // Only a changed path helps here, so the caller should not treat this as a server to wait for.
    configurationFault_ = true;
    return false;
}

bool DatabaseOpener::openEmbedded(const Settings& settings, Database& db)
{
    op_.progress(QStringLiteral("Datenbank wird geöffnet..."));
    const Status r = connect_(db, {DbEngine::Sqlite, settings.databaseFile, {}, {}, 0});
    if (!r.ok()) {
        fatalOpenError(r, settings);
        return false;
    }
    return true;
}

bool DatabaseOpener::openOdbc(const Settings& settings, Database& db)
{
    op_.progress(QStringLiteral("Datenbank wird geöffnet..."));
    op_.progress(QStringLiteral("Verbindung zur ODBC-Datenquelle wird aufgebaut..."));
    if (settings.odbcDsn.isEmpty()) {
        op_.message(QStringLiteral("Parameter DSN wurde nicht angegeben. ODBC-Datenquelle kann nicht geöffnet werden."),
                    OperatorPort::Icon::Critical);
        return true;  // goes on without a connection; the boolean probe ends the program
    }
    const Status r = connect_(db, {DbEngine::Odbc, settings.odbcDsn, {}, {}, 0});
    if (!r.ok()) {
        fatalOpenError(r, settings);
        return false;
    }
    return true;
}

bool DatabaseOpener::openMsSql(const Settings& settings, Database& db)
{
    op_.progress(QStringLiteral("Datenbank wird geöffnet..."));
    op_.progress(QStringLiteral("Verbindung zum Datenbank-Server wird aufgebaut..."));
    const QString& pwd = settings.dbPassword;
    Status r = connect_(db, {DbEngine::MsSql,
                             MsSqlConnectionText(settings.dbServer, "wirtex", settings.dbUser, pwd), {}, {}, 10});
    if (r.ok())
        return true;

    // The masked text is both shown and classified, so the password never reaches the message.
    const QString description = withoutSecret(r.text(), pwd);
    op_.message(QStringLiteral("Die Verbindung zur Datenbank 'wirtex' konnte nicht hergestellt werden.") + kCrLf + kCrLf
                    + QStringLiteral("Fehler: ") + QString::number(r.number()) + kCrLf + description,
                OperatorPort::Icon::Critical);
    // A refused login gets the INI hint and a configuration fault, and no database is created.
    if (isLoginRefused(r, description)) {
        op_.message(QStringLiteral("Bitte tragen Sie Benutzer und Anmeldepasswort für die Datenbank in der Datei ")
                        + ini_.path() + QStringLiteral(" ein und versuchen es erneut."),
                    OperatorPort::Icon::Information);
        configurationFault_ = true;
        return false;
    }
    // Every other failure, including a server that was not reached, goes on to the create attempt.
    if (!createMsSqlDatabase(settings))
        return false;
    // The second attempt uses the wirtex connection text again, this time built without the
    // password, as for master.
    r = connect_(db, {DbEngine::MsSql, MsSqlConnectionText(settings.dbServer, "wirtex", settings.dbUser, {}), {}, {}, 30});
    if (!r.ok()) {
        fatalOpenError(r, settings);
        return false;
    }
    return true;
}

bool DatabaseOpener::createMsSqlDatabase(const Settings& settings)
{
    op_.message(QStringLiteral("Die Datenbank 'wirtex' auf Server '") + settings.dbServer
                    + QStringLiteral("' wurde nicht gefunden. ")
                    + QStringLiteral("Es wird versucht, die Datenbank anzulegen. Dazu muss der Zugriff auf die "
                                     "'master'-Datenbank mit User 'sa' ohne Passwort ermöglicht werden."),
                OperatorPort::Icon::Information);
    op_.progress(QStringLiteral("Datenbank wird angelegt..."));
    // The master connection is separate from the caller's db and is closed again before returning.
    Database master;
    if (!connect_(master, {DbEngine::MsSql, MsSqlConnectionText(settings.dbServer, "Master", settings.dbUser, {}), {},
                           {}, 20})
             .ok()) {
        op_.message(QStringLiteral("Die 'master'-Datenbank konnte nicht geöffnet werden. Das Programm wird beendet. "
                                   "Stellen Sie zunächst eine Verbindung zum Datenbank-Server her."),
                    OperatorPort::Icon::Critical);
        return false;
    }
    // Only a database the server made is announced; its refusal (no right to create, no room, a
    // database of that name the user may not open) is what the operator must see.
    const Status created = master.exec(QStringLiteral("CREATE DATABASE wirtex"));
    // Closed before the result is checked, so master is released on both outcomes.
    master.close();
    // The server's own refusal text, with the password masked, is shown instead of a success
    // message.
    if (!created.ok()) {
        op_.message(QStringLiteral("Die Datenbank 'wirtex' konnte nicht angelegt werden. Das Programm wird beendet.")
                        + kCrLf + kCrLf + QStringLiteral("Fehler: ") + QString::number(created.number()) + kCrLf
                        + withoutSecret(created.text(), settings.dbPassword),
                    OperatorPort::Icon::Critical);
        return false;
    }
    op_.message(QStringLiteral("Datenbank 'wirtex' wurde angelegt."), OperatorPort::Icon::Information);
    return true;
}

void DatabaseOpener::fatalOpenError(const Status& error, const Settings& settings)
{
    // A driver may echo the connection text of DSN(ODBC), which can carry its own password.
    QString description = MaskConnectionSecrets(
        withoutSecret(withoutSecret(error.text(), settings.dbPassword), settings.jetPassword));
    op_.message(QStringLiteral("Die Datenbank konnte nicht geöffnet werden. Das Programm wird daher beendet.") + kCrLf
                    + kCrLf
                    + QStringLiteral("Starten Sie das Programm neu, nachdem Sie den Fehler beseitigt haben. "
                                     "Nachfolgend finden Sie hierzu nähere Informationen.")
                    + kCrLf + kCrLf + QStringLiteral("Fehler-Beschreibung: ") + description + kCrLf + kCrLf
                    + QStringLiteral("Fehler-Nr.: ") + QString::number(error.number()) + kCrLf
                    + QStringLiteral("Fehler-Quelle: ") + error.context(),
                OperatorPort::Icon::Critical);
}
