#include "startup/database_opener.h"

#include "testsupport/scripted_operator.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(DatabaseOpener, EngineFollowsTheConfiguredTypeExactly)
{
    // Lowercase spellings land on the embedded engine, as do unknown types, because the comparison
    // is exact.
    const std::pair<const char*, DbEngine> cases[] = {
        {"MS-SQL", DbEngine::MsSql},      {"ODBC", DbEngine::Odbc},         {"MYSQL", DbEngine::Odbc},
        {"PostgreSql", DbEngine::Odbc},   {"MS-SQL_D", DbEngine::Sqlite},   {"ACCESS", DbEngine::Sqlite},
        {"MS-JET", DbEngine::Sqlite},     {"postgresql", DbEngine::Sqlite}, {"ms-sql", DbEngine::Sqlite},
    };
    for (const auto& [type, engine] : cases)
        EXPECT_EQ(EngineForDbType(type), engine) << type;
}

TEST(DatabaseOpener, MsSqlConnectionTexts)
{
    struct Case {
        const char *server, *password, *expected;
    } cases[] = {
        {"(local)", "", "DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1433;DATABASE=wirtex;UID=sa;TDS_Version=7.3;ClientCharset=UTF-8"},
        {"db.lan,14330", "p;w}d",
         "DRIVER={FreeTDS};SERVER=db.lan;PORT=14330;DATABASE=wirtex;UID=sa;PWD={p;w}}d};TDS_Version=7.3;ClientCharset=UTF-8"},
        {"kasse\\SQLEXPRESS", "x",
         "DRIVER={FreeTDS};SERVER=kasse;INSTANCE=SQLEXPRESS;DATABASE=wirtex;UID=sa;PWD={x};TDS_Version=7.3;ClientCharset=UTF-8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MsSqlConnectionText(c.server, "wirtex", "sa", c.password), c.expected) << c.server;
}

namespace {

// An MS-SQL server as the opener meets it: the login to `wirtex` fails with the texts a real
// server sends through the ODBC driver, and the "master" database is an embedded file, which
// refuses CREATE DATABASE as a server may (no right to create, no room).
class MsSqlServerStandIn {
public:
    explicit MsSqlServerStandIn(Status wirtexLogin) : wirtexLogin_(std::move(wirtexLogin)) {}

    DatabaseOpener::Connect connect()
    {
        return [this](Database& db, const ConnectionSpec& connectionSpec) {
            // Takes the text between "DATABASE=" and the next ';', so "…;DATABASE=Master;UID=sa;…"
            // records "Master".
            catalogs.push_back(connectionSpec.target.section(QStringLiteral("DATABASE="), 1).section(u';', 0, 0));
            // Case-sensitive, matching the exact name the opener passes for master.
            if (catalogs.back() == u"Master")
                return db.open({DbEngine::Sqlite, dir_.filePath(QStringLiteral("master.db")), {}, {}, 0});
            // Every wirtex login, including the retry after creation, gets the same scripted
            // status.
            return wirtexLogin_;
        };
    }

    QStringList catalogs;  // the databases asked for, in order

private:
    Status wirtexLogin_;
    QTemporaryDir dir_;
};

struct MsSqlStart {
    explicit MsSqlStart(Status wirtexLogin) : server(std::move(wirtexLogin))
    {
        settings.dbType = QStringLiteral("MS-SQL");
        settings.dbServer = QStringLiteral("kasse");
        settings.dbUser = QStringLiteral("sa");
        settings.dbPassword = QStringLiteral("geheim");
    }

    bool run()
    {
        Database db;
        // The temporary folder serves as every install location.
        return DatabaseOpener(op, ini, {dir.path(), dir.path(), dir.path()}, server.connect()).open(settings, db);
    }

    // Declared before ini, because ini's initializer uses dir.filePath and members are built in
    // declaration order.
    QTemporaryDir dir;
    IniFile ini{dir.filePath(QStringLiteral("WIRTEX.INI"))};
    ScriptedOperator op;
    MsSqlServerStandIn server;
    Settings settings;
};

const QString kPasswordHint = QStringLiteral("Bitte tragen Sie Benutzer und Anmeldepasswort");

}  // namespace

// SQL Server answers a missing database with 4060 and 18456 together; both say the login failed.
// Only a login refused without 4060 is a wrong user or password.
TEST(DatabaseOpener, MsSqlMissingDatabaseReachesTheCreatePathAndAWrongPasswordTheHint)
{
    const struct {
        const char* what;
        int number;
        const char* text;
        bool wrongPassword;
    } cases[] = {
        {"missing database, English", -1,
         "[FreeTDS][SQL Server]Cannot open database \"wirtex\" requested by the login. The login failed. "
         "[FreeTDS][SQL Server]Login failed for user 'sa'. [FreeTDS][SQL Server]Unable to connect to data source",
         false},
        {"missing database, German", -1,
         "[FreeTDS][SQL Server]Die von der Anmeldung angeforderte „wirtex“-Datenbank kann nicht geöffnet werden. "
         "Fehler bei der Anmeldung. [FreeTDS][SQL Server]Fehler bei der Anmeldung für den Benutzer „sa“.",
         false},
        {"missing database, number only", 4060, "[FreeTDS][SQL Server]Unable to connect to data source", false},
        {"wrong password, English", 18456,
         "[FreeTDS][SQL Server]Login failed for user 'sa'. [FreeTDS][SQL Server]Unable to connect to data source", true},
        {"wrong password, German", -1, "[FreeTDS][SQL Server]Fehler bei der Anmeldung für den Benutzer „sa“.", true},
        {"server not reached", -1, "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist",
         false},
    };
    // A wrong password must give the INI hint once and never ask for Master. Every other case,
    // including an unreachable server, must reach Master and give no hint.
    for (const auto& c : cases) {
        MsSqlStart start(Status::sql(c.number, QString::fromUtf8(c.text), QStringLiteral("QODBC")));
        EXPECT_FALSE(start.run()) << c.what;
        const QStringList messages = start.op.messageTexts();
        EXPECT_EQ(messages.filter(kPasswordHint).size(), c.wrongPassword ? 1 : 0) << c.what;
        EXPECT_EQ(start.server.catalogs.contains(QStringLiteral("Master")), !c.wrongPassword) << c.what;
    }
}

TEST(DatabaseOpener, MsSqlDatabaseTheServerDidNotCreateIsShownAsAFailure)
{
    // 4060 alone is enough to take the create path.
    MsSqlStart start(Status::sql(4060, QStringLiteral("Cannot open database \"wirtex\" requested by the login.")));
    EXPECT_FALSE(start.run());
    const QStringList messages = start.op.messageTexts();
    EXPECT_TRUE(messages.filter(QStringLiteral("wurde angelegt")).isEmpty()) << qPrintable(messages.join(u'\n'));
    const QStringList refused = messages.filter(QStringLiteral("Die Datenbank 'wirtex' konnte nicht angelegt werden."));
    ASSERT_EQ(refused.size(), 1) << qPrintable(messages.join(u'\n'));
    // SQLite rejects CREATE DATABASE as a syntax error, and that engine text must reach the
    // operator.
    EXPECT_TRUE(refused.front().contains(QStringLiteral("syntax error"))) << qPrintable(refused.front());  // the engine's own text
    // No second wirtex login follows a failed creation.
    EXPECT_EQ(start.server.catalogs, (QStringList{QStringLiteral("wirtex"), QStringLiteral("Master")}));
    EXPECT_EQ(start.op.interactions().back().icon, OperatorPort::Icon::Critical);
}
