// The start sequence on every engine with the reference schema: the probes give the flags each
// engine calls for, the VAT rates are read, and the literal routines' dates and booleans are
// taken by that engine in an UPDATE and in a WHERE clause.
#include "common/sql_literals.h"
#include "testsupport/engine_test_target.h"
#include "platform/ini_file.h"
#include "schema_builder.h"
#include "startup/start_sequence.h"
#include "testsupport/scripted_operator.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The values each engine is expected to produce: the TYP text written into the INI, and the date
// flag and true value the start sequence's probes should report for that engine.
struct Expected {
    const char* dbType;
    const char* dateFlag;
    int trueValue;
};

// Only PostgreSql and MariaDb have rows of their own; every other engine, SQLite among them, falls
// to the default row.
Expected expectedFor(DbEngine engine)
{
    switch (engine) {
    case DbEngine::PostgreSql: return {"PostgreSql", "E", -1};
    case DbEngine::MariaDb: return {"MYSQL", "D", -1};
    default: return {"MS-JET", "D", 0};
    }
}

// The temporary root holds the windows and bin folders. The fixed clock gives the start sequence
// the same moment on every run. `db` is the connection the start sequence opens, and the tests
// check afterwards whether it is still open.
class StartOnEngine : public EngineTest {
protected:
    QTemporaryDir root;
    InstallLocations where{root.filePath("windows"), root.filePath("bin"), root.filePath("bin")};
    ScriptedOperator op;
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(12, 0))};
    Database db;

    // Installs the reference schema with a system row (unless told not to), and a WIRTEX.INI
    // that points at it.
    void install(bool withSystemRow = true)
    {
        // Both folders are created first, because for SQLite the database file is created inside
        // the executable folder.
        QDir().mkpath(where.windowsDir);
        QDir().mkpath(where.executableFolder);
        ConnectionSpec connectionSpec = spec_;
        // For SQLite the database file gets a fixed name in the executable folder, and the INI
        // below then carries an empty DSN. Server engines keep the spec's target and write it as
        // the DSN.
        if (connectionSpec.engine == DbEngine::Sqlite)
            connectionSpec.target = where.executableFolder + "/WIRTEX.MDB";
        {
            // The setup connection lives only in this block, so it is gone before the start
            // sequence opens the database itself.
            Database setup;
            ASSERT_TRUE(setup.open(connectionSpec).ok());
            const Status created = createSchema(setup);
            ASSERT_TRUE(created.ok()) << qPrintable(created.text());
            if (withSystemRow) {
                // The reference row gives mwst1 = 19 and mwst2 = 7; the test below reads these
                // back as vatRates[1] and vatRates[2].
                ASSERT_TRUE(setup.exec("INSERT INTO system (mwst1, mwst2) VALUES (19, 7)").ok());
            }
        }
        IniFile ini(where.iniPath());
        ini.write("DATABASE", "TYP", expectedFor(spec_.engine).dbType);
        ini.write("DATABASE", "DSN(ODBC)", connectionSpec.engine == DbEngine::Sqlite ? QString() : connectionSpec.target);
    }
};

TEST_P(StartOnEngine, ProbesReadVatRatesAndLiteralsAreTaken)
{
    install();
    const StartResult r = RunStartSequence(where, op, clock, db);
    // On a failed start, the operator's messages are printed to explain why no settings came back.
    ASSERT_TRUE(r.settings) << qPrintable(op.messageTexts().join("\n"));
    // A good start shows the operator nothing.
    EXPECT_TRUE(op.messageTexts().isEmpty()) << qPrintable(op.messageTexts().join("\n"));
    const Expected e = expectedFor(spec_.engine);
    EXPECT_EQ(r.settings->literals.dateFlag, e.dateFlag);
    EXPECT_EQ(r.settings->literals.trueValue, e.trueValue);
    EXPECT_FLOAT_EQ(r.settings->vatRates[1], 19);
    EXPECT_FLOAT_EQ(r.settings->vatRates[2], 7);
    // No third rate was inserted, so vatRates[3] comes out as 0.
    EXPECT_FLOAT_EQ(r.settings->vatRates[3], 0);

    const SqlDialect& forms = db.dialect();  // the literal forms the start sequence handed over
    const QDate day(2024, 12, 31);
    // The same literal is used in SET and in WHERE, so the engine must both store it and compare
    // it equal. A wrong form fails the UPDATE or finds no row.
    const QString dateTime = SqlDateTime(day, "14:05:09", forms);
    const QString yes = SqlBool(true, forms);
    ASSERT_TRUE(db.exec("UPDATE system SET moddate = " + dateTime + ", nokassi0 = " + yes).ok());
    Rows rows = db.query("SELECT moddate, nokassi0 FROM system WHERE moddate = " + dateTime + " AND nokassi0 = " + yes);
    ASSERT_TRUE(rows.ok()) << qPrintable(rows.status().text());
    ASSERT_TRUE(rows.next()) << "the stored date-time and flag are not found again by their literals";
    EXPECT_EQ(rows.dateTime("moddate"), QDateTime(day, QTime(14, 5, 9)));
    EXPECT_TRUE(rows.flag("nokassi0"));

    const QString date = SqlDate(day, forms);
    ASSERT_TRUE(db.exec("UPDATE system SET moddate = " + date + ", nokassi0 = " + SqlBool(false, forms)).ok());
    // The stored date is bracketed from the day itself up to the next day, 2024-12-31 <= moddate <
    // 2025-01-01, so the check holds however the engine stores the time part of a plain date.
    rows = db.query("SELECT nokassi0 FROM system WHERE moddate < " + SqlDate(day.addDays(1), forms)
                    + " AND moddate >= " + date + " AND nokassi0 = " + SqlBool(false, forms));
    ASSERT_TRUE(rows.next());
    EXPECT_FALSE(rows.flag("nokassi0"));
}

TEST_P(StartOnEngine, BooleanProbeColumnMayBeARealBoolean)
{
    // In this form, the probe must cope with a real boolean column and reports 1 as the true
    // value.
    if (spec_.engine != DbEngine::PostgreSql)
        GTEST_SKIP() << "only PostgreSQL refuses integers in a boolean column";
    install();
    {
        Database setup;
        ASSERT_TRUE(setup.open(spec_).ok());
        // PostgreSQL cannot cast the existing integer default to BOOLEAN, so the default is
        // dropped before the type change.
        ASSERT_TRUE(setup.exec("ALTER TABLE system ALTER COLUMN booltest DROP DEFAULT").ok());
        ASSERT_TRUE(setup.exec("ALTER TABLE system ALTER COLUMN booltest TYPE BOOLEAN USING booltest <> 0").ok());
    }
    const StartResult r = RunStartSequence(where, op, clock, db);
    ASSERT_TRUE(r.settings) << qPrintable(op.messageTexts().join("\n"));
    EXPECT_EQ(r.settings->literals.trueValue, 1);
    EXPECT_TRUE(op.messageTexts().isEmpty()) << qPrintable(op.messageTexts().join("\n"));
}

TEST_P(StartOnEngine, DatabaseWithoutTablesEndsTheStartCleanly)
{
    QDir().mkpath(where.windowsDir);
    QDir().mkpath(where.executableFolder);
    ConnectionSpec connectionSpec = spec_;
    // For SQLite, opening alone leaves a database file with no tables. Server engines use the
    // spec's target as given, and the test relies on it holding no tables.
    if (connectionSpec.engine == DbEngine::Sqlite) {
        connectionSpec.target = where.executableFolder + "/WIRTEX.MDB";
        Database empty;
        ASSERT_TRUE(empty.open(connectionSpec).ok());
    }
    IniFile ini(where.iniPath());
    ini.write("DATABASE", "TYP", expectedFor(spec_.engine).dbType);
    ini.write("DATABASE", "DSN(ODBC)", connectionSpec.engine == DbEngine::Sqlite ? QString() : connectionSpec.target);
    const StartResult r = RunStartSequence(where, op, clock, db);
    // A failed start returns no settings and kExitStartFailed, tells the operator at least once,
    // and leaves `db` closed.
    EXPECT_FALSE(r.settings);
    EXPECT_EQ(r.exitCode, kExitStartFailed);
    EXPECT_FALSE(op.messageTexts().isEmpty());
    EXPECT_FALSE(db.isOpen());
}

TEST_P(StartOnEngine, EmptySystemTableEndsTheStartBeforeTheProbes)
{
    // The schema exists but the system table has no row. The start must stop with exactly one
    // message whose head names the table and whose tail gives the cause.
    install(false);
    const StartResult r = RunStartSequence(where, op, clock, db);
    EXPECT_FALSE(r.settings);
    EXPECT_EQ(r.exitCode, kExitStartFailed);
    ASSERT_EQ(op.messageTexts().size(), 1) << qPrintable(op.messageTexts().join("\n"));
    EXPECT_TRUE(op.messageTexts()[0].startsWith("Die Systemeinstellungen (Tabelle system) konnten nicht gelesen werden."))
        << qPrintable(op.messageTexts()[0]);
    EXPECT_TRUE(op.messageTexts()[0].endsWith("Die Tabelle system enthält keine Zeile."));
    EXPECT_FALSE(db.isOpen());
}

GW_INSTANTIATE_FOR_ENGINES(StartOnEngine);

TEST(OdbcDataSources, NamedDataSourcesOfTheTestServersOpen)
{
    // Each server DSN comes from the environment. A missing variable skips that server, unless
    // GW_REQUIRE_SERVERS is "1", which turns the gap into a failure.
    for (const char* variable : {"GW_TEST_PG_DSN", "GW_TEST_MARIADB_DSN"}) {
        const QString dsn = qEnvironmentVariable(variable);
        if (dsn.isEmpty()) {
            if (qEnvironmentVariable("GW_REQUIRE_SERVERS") == "1")
                ADD_FAILURE() << variable << " is not set";
            continue;
        }
        Database db;
        const Status r = db.open({DbEngine::Odbc, dsn, {}, {}, 0});
        ASSERT_TRUE(r.ok()) << variable << ": " << qPrintable(r.text());
        Rows rows = db.query("SELECT 1 AS one");
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.integer("one"), 1);
    }
}

TEST(OdbcDataSources, WrongPasswordAndMissingDataSourceEndTheStartWithTheOpenMessage)
{
    QTemporaryDir root;
    InstallLocations where{root.path(), root.path(), root.path()};
    QString pg = qEnvironmentVariable("GW_TEST_PG_ODBC");
    // One source names a DSN that does not exist. The other is the PostgreSQL connection text with
    // its PWD value replaced by "falsch", and it is left out when that variable is unset.
    const QStringList sources = {"DSN=gw_no_such_source",
                                 pg.isEmpty() ? QString() : QString(pg).replace(QRegularExpression("PWD=[^;]*"), "PWD=falsch")};
    for (const QString& source : sources) {
        if (source.isEmpty())
            continue;
        IniFile ini(where.iniPath());
        ini.write("DATABASE", "TYP", "PostgreSql");
        ini.write("DATABASE", "DSN(ODBC)", source);
        ScriptedOperator op;
        FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(12, 0))};
        Database db;
        const StartResult r = RunStartSequence(where, op, clock, db);
        EXPECT_FALSE(r.settings);
        ASSERT_EQ(op.messageTexts().size(), 1) << qPrintable(op.messageTexts().join("\n"));
        EXPECT_TRUE(op.messageTexts()[0].startsWith("Die Datenbank konnte nicht geöffnet werden.")) << qPrintable(source);
        // The operator's message must not repeat the password from the connection text.
        EXPECT_FALSE(op.messageTexts()[0].contains("falsch"));
    }
}

}  // namespace
