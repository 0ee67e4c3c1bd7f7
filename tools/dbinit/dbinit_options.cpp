/*
 * Turns gwoman-dbinit's command line into a DbInitArguments value, either a failure with a German
 * error text or the options to run. Parsing accepts single-dash words as long options. Help
 * short-circuits all checks. A menu-card file alone needs no database, and otherwise exactly one
 * of SQLite or ODBC must be chosen. ODBC further requires an engine name and may take a user, and
 * a password read from a named environment variable.
 */
#include "dbinit_options.h"

#include <QCommandLineParser>

namespace {

const QCommandLineOption kSqlite(QStringLiteral("sqlite"), QString(), QStringLiteral("FILE"));
const QCommandLineOption kOdbc(QStringLiteral("odbc"), QString(), QStringLiteral("CONNECTION"));
const QCommandLineOption kEngine(QStringLiteral("engine"), QString(), QStringLiteral("ENGINE"));
const QCommandLineOption kUser(QStringLiteral("user"), QString(), QStringLiteral("USER"));
const QCommandLineOption kPasswordEnv(QStringLiteral("password-env"), QString(), QStringLiteral("VAR"));
const QCommandLineOption kDemo(QStringLiteral("demo"));
const QCommandLineOption kMenuCard(QStringLiteral("menu-card"), QString(), QStringLiteral("FILE"));
const QCommandLineOption kHelp(QStringList{QStringLiteral("help"), QStringLiteral("h")});

// The failure value has ok false, the error text and default options.
DbInitArguments failure(const QString& error) { return {false, error, {}}; }

}  // namespace

QString dbInitUsage()
{
    return QStringLiteral(
        "Aufruf:\n"
        "  gwoman-dbinit --sqlite DATEI [--demo] [--menu-card DATEI]\n"
        "  gwoman-dbinit --odbc \"VERBINDUNGSTEXT-ODER-DSN\" --engine postgresql|mariadb\n"
        "                [--user BENUTZER --password-env VARIABLE] [--demo] [--menu-card DATEI]\n"
        "  gwoman-dbinit --menu-card DATEI\n"
        "  gwoman-dbinit --help\n"
        "\n"
        "Legt das Referenzschema der Kassendatenbank an, mit --demo zusätzlich die Daten des\n"
        "Demo-Restaurants. Das Kennwort steht in der Umgebungsvariablen, die --password-env nennt.\n"
        "--menu-card schreibt die Menükartendatei (oman.bly) des Demo-Restaurants.\n");
}

DbInitArguments parseDbInitArguments(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QCommandLineParser parser;
    // With this mode, a single dash followed by a word is read as a long option, so -sqlite is
    // read like --sqlite.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({kSqlite, kOdbc, kEngine, kUser, kPasswordEnv, kDemo, kMenuCard, kHelp});
    if (!parser.parse(arguments))
        return failure(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("Unbekanntes Argument: %1").arg(parser.positionalArguments().first()));

    DbInitArguments result{true, {}, {}};
    DbInitOptions& o = result.options;
    o.demo = parser.isSet(kDemo);
    o.help = parser.isSet(kHelp);
    if (o.help)
        return result;

    o.menuCardFile = parser.value(kMenuCard);
    if (parser.isSet(kMenuCard) && o.menuCardFile.isEmpty())
        return failure(QStringLiteral("--menu-card braucht einen Dateinamen."));

    const bool sqlite = parser.isSet(kSqlite);
    const bool odbc = parser.isSet(kOdbc);
    // Any database-related option counts, --demo included. So --menu-card together with --demo
    // still demands --sqlite or --odbc.
    const bool databaseAsked = sqlite || odbc || o.demo || parser.isSet(kEngine) || parser.isSet(kUser)
                               || parser.isSet(kPasswordEnv);
    if (!o.menuCardFile.isEmpty() && !databaseAsked)
        return result;  // only the menu-card file
    // Equality catches both cases: neither option given, and both given.
    if (sqlite == odbc)
        return failure(QStringLiteral("Genau eine der Angaben --sqlite oder --odbc ist nötig."));
    if (sqlite) {
        // The server-only options are refused with --sqlite rather than ignored.
        if (parser.isSet(kEngine) || parser.isSet(kUser) || parser.isSet(kPasswordEnv))
            return failure(QStringLiteral("--engine, --user und --password-env gehören zu --odbc."));
        o.connection.engine = DbEngine::Sqlite;
        o.connection.target = parser.value(kSqlite);
        if (o.connection.target.isEmpty())
            return failure(QStringLiteral("--sqlite braucht einen Dateinamen."));
        return result;
    }

    o.connection.target = parser.value(kOdbc);
    if (o.connection.target.isEmpty())
        return failure(QStringLiteral("--odbc braucht einen Verbindungstext oder DSN."));
    // The engine name is matched without regard to case. A missing --engine yields an empty text
    // and fails here.
    const QString engine = parser.value(kEngine).toLower();
    if (engine == u"postgresql")
        o.connection.engine = DbEngine::PostgreSql;
    else if (engine == u"mariadb")
        o.connection.engine = DbEngine::MariaDb;
    else
        return failure(QStringLiteral("--engine muss postgresql oder mariadb sein."));
    o.connection.user = parser.value(kUser);
    // The password is only ever taken from the environment. A variable that is set but empty is
    // accepted and gives an empty password.
    if (parser.isSet(kPasswordEnv)) {
        const QString variable = parser.value(kPasswordEnv);
        if (!environment.contains(variable))
            return failure(QStringLiteral("Die Umgebungsvariable %1 ist nicht gesetzt.").arg(variable));
        o.connection.password = environment.value(variable);
    }
    return result;
}
