/*
 * Tests that drive RunStartSequence against a temporary installation on the embedded engine. A
 * scripted operator records every message, question and progress line, and a fixed clock is set to
 * the last minute of 2026. The fixture writes WIRTEX.INI with type MS-JET and a configured
 * database folder. Each test puts a database file where it wants the search to find it, or leaves
 * it out, then calls start(). It then checks the settings, the exit code, the operator's
 * interactions and whether the connection was left open. Tests that start more than once close
 * `db` between runs, because a successful start leaves the fixture's connection open.
 */
#include "startup/start_sequence.h"

#include "platform/ini_file.h"
#include "testsupport/scripted_operator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = ScriptedOperator::Kind;

// An installation on the embedded engine: Windows-directory stand-in, executable folder, working
// folder and a configured database folder, all in one temporary tree.
class EmbeddedStartTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in declaration order: `where` and
    // `configuredFolder` take their paths from `root`, so `root` must already exist.
    QTemporaryDir root;
    InstallLocations where{root.filePath("windows"), root.filePath("bin"), root.filePath("cwd")};
    QString configuredFolder = root.filePath("db");
    ScriptedOperator op;
    // The clock's year 2026 is the one the log-folder test expects in LOG/2026/.
    FixedClock clock{QDateTime(QDate(2026, 12, 31), QTime(23, 59, 0))};
    Database db;

    // Only folders and INI entries are made here; no database file is created, so a test that
    // calls no makeDatabase finds none anywhere.
    void SetUp() override
    {
        for (const QString& d : {where.windowsDir, where.executableFolder, where.workingFolder, configuredFolder})
            QDir().mkpath(d);
        IniFile ini(where.iniPath());
        ini.write("DATABASE", "TYP", "MS-JET");
        ini.write("PFADE", "DATENBANK", configuredFolder);
    }

    // Writes WIRTEX.MDB with the SQLite engine, which the start then opens under type MS-JET.
    // Without tables the database is empty, and the date probe fails on it. With tables, mwst1 =
    // 19 and mwst2 = 7 become vatRates[1] and [2], and moddate and booltest stay null for the
    // probes to use.
    static void makeDatabase(const QString& folder, bool withTables = true)
    {
        Database d;
        ASSERT_TRUE(d.open({DbEngine::Sqlite, folder + "/WIRTEX.MDB", {}, {}, 0}).ok());
        if (withTables) {
            ASSERT_TRUE(d.exec("CREATE TABLE system (moddate DATE, booltest SMALLINT, mwst1 REAL, mwst2 REAL)").ok());
            ASSERT_TRUE(d.exec("INSERT INTO system (mwst1, mwst2) VALUES (19, 7)").ok());
        }
    }

    // Uses the default purpose, Serve, so the receipt key and the log folder are created as in a
    // real start.
    StartResult start() { return RunStartSequence(where, op, clock, db); }
    // Reads WIRTEX.INI back to see whether the start saved a different database folder.
    QString configuredDatabaseFolder() const { return IniFile(where.iniPath()).read("PFADE", "DATENBANK"); }
};

TEST_F(EmbeddedStartTest, OpensProbesAndReadsVatRates)
{
    makeDatabase(configuredFolder);
    const StartResult r = start();
    ASSERT_TRUE(r.settings) << qPrintable(op.messageTexts().join("\n"));
    EXPECT_EQ(r.settings->literals.dateFlag, "D");
    EXPECT_EQ(r.settings->literals.trueValue, 0);  // the file types get no boolean probe
    EXPECT_EQ(db.dialect().literalForms().dbType, "MS-JET");  // the literal routines write by these
    EXPECT_EQ(db.dialect().literalForms().dateFlag, "D");
    // The table holds only mwst1 and mwst2, so slots 0 and 3 stay 0.
    EXPECT_FLOAT_EQ(r.settings->vatRates[0], 0);
    EXPECT_FLOAT_EQ(r.settings->vatRates[1], 19);
    EXPECT_FLOAT_EQ(r.settings->vatRates[2], 7);
    EXPECT_FLOAT_EQ(r.settings->vatRates[3], 0);
    EXPECT_TRUE(op.messageTexts().isEmpty());
    QStringList progress;
    for (const auto& i : op.ofKind(Kind::Progress))
        progress << i.text;
    // Exactly these four steps, in this order; a missing or extra step fails the comparison.
    EXPECT_EQ(progress, QStringList({"Lese INI...", "Prüfe Datumsformat...", "Datenbank wird geöffnet...",
                                     "Prüfe Datenbank-Datumsformat..."}));
    // The probe date is stored in a form that sorts as a date.
    Rows rows = db.query("SELECT moddate FROM system");
    ASSERT_TRUE(rows.next());
    // ISO year-month-day text sorts in date order, and it reads back as the same QDate.
    EXPECT_EQ(rows.text("moddate"), "2000-12-31");
    EXPECT_EQ(rows.date("moddate"), QDate(2000, 12, 31));
}

// The log folder carries the start's year: the first start of a year makes it, or the year's
// status log and SQL error log would be lost.
TEST_F(EmbeddedStartTest, TheYearsLogFolderIsCreated)
{
    makeDatabase(configuredFolder);
    // Built from the executable folder and the clock's year 2026.
    const QString yearFolder = where.executableFolder + "/LOG/2026/OMAN";
    ASSERT_FALSE(QDir(yearFolder).exists());
    const StartResult r = start();
    ASSERT_TRUE(r.settings) << qPrintable(op.messageTexts().join("\n"));
    EXPECT_EQ(r.settings->logFolder, where.executableFolder + "/LOG/2026/");
    EXPECT_TRUE(QDir(yearFolder).exists());
}

TEST_F(EmbeddedStartTest, FileFoundBesideTheProgramIsUsedAndKeptOnlyWhenConfirmed)
{
    makeDatabase(where.executableFolder);
    // Two rounds: the first declines the question, the second accepts it. Each round clears the
    // recorded interactions, queues the answer and closes the connection left open by the previous
    // round.
    for (bool keep : {false, true}) {
        op.clear();
        op.queueAnswer(keep);
        db.close();
        const StartResult r = start();
        ASSERT_TRUE(r.settings);
        EXPECT_EQ(r.settings->databaseFile, where.executableFolder + "/WIRTEX.MDB");
        const auto asks = op.ofKind(Kind::Ask);
        ASSERT_EQ(asks.size(), 1u);
        EXPECT_EQ(asks[0].text, "Die Datenbank wurde nicht im konfigurierten Verzeichnis gefunden. Es wird die Datenbank "
                                    + where.executableFolder + "/WIRTEX.MDB verwendet. Soll diese Einstellung dauerhaft "
                                                               "gespeichert werden ?");
        EXPECT_EQ(asks[0].icon, OperatorPort::Icon::Exclamation);
        // Only an accepted question rewrites DATENBANK to the executable folder.
        EXPECT_EQ(configuredDatabaseFolder(), keep ? where.executableFolder : configuredFolder);
        // Restores the configured folder, so the next round again misses the file there and asks
        // once more.
        IniFile(where.iniPath()).write("PFADE", "DATENBANK", configuredFolder);
    }
}

TEST_F(EmbeddedStartTest, FileInTheWorkingFolderIsTheLastPlaceLookedAt)
{
    // Only the working folder has the file, so the configured and executable folders are passed
    // first; the search still asks exactly one question.
    makeDatabase(where.workingFolder);
    const StartResult r = start();
    ASSERT_TRUE(r.settings);
    EXPECT_EQ(r.settings->databaseFile, where.workingFolder + "/WIRTEX.MDB");
    EXPECT_EQ(op.ofKind(Kind::Ask).size(), 1u);
}

TEST_F(EmbeddedStartTest, MissingFileEndsTheStartWithTheInstallersHint)
{
    const StartResult r = start();
    EXPECT_FALSE(r.settings);
    // A missing file is kExitConfiguration, not kExitStartFailed, so a service manager does not
    // restart.
    EXPECT_EQ(r.exitCode, kExitConfiguration);  // waiting would not bring the file
    ASSERT_EQ(op.messageTexts().size(), 1);
    EXPECT_EQ(op.messageTexts()[0], "Die Datenbank wurde nicht im konfigurierten Verzeichnis " + configuredFolder
                                        + "/WIRTEX.MDB gefunden. \r\n\r\nBitte stellen Sie den Pfad zur Datei "
                                          "WIRTEX.MDB in "
                                        + where.iniPath() + " ein.");
    // The failed search must not leave an empty WIRTEX.MDB behind.
    EXPECT_FALSE(QFile::exists(configuredFolder + "/WIRTEX.MDB"));  // nothing was created
}

TEST_F(EmbeddedStartTest, BadDatabaseFilesEndTheStartWithAClearMessage)
{
    // Each case makes a different bad file in the configured folder and names the message that
    // must come first.
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        QString expectedStart;
    } cases[] = {
        {"not a database",
         [](const QString& f) {
             QFile file(f + "/WIRTEX.MDB");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // 4096 bytes of 'x' is a file that exists but cannot be opened as a database.
             file.write(QByteArray(4096, 'x'));
         },
         "Die Datenbank konnte nicht geöffnet werden. Das Programm wird daher beendet."},
        {"no tables", [](const QString& f) { makeDatabase(f, false); }, "Unbekanntes Datumsformat !"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's file so each case starts from its own file only.
        QFile::remove(configuredFolder + "/WIRTEX.MDB");
        c.make(configuredFolder);
        op.clear();
        const StartResult r = start();
        EXPECT_FALSE(r.settings) << c.name;
        EXPECT_EQ(r.exitCode, kExitStartFailed) << c.name;
        ASSERT_FALSE(op.messageTexts().isEmpty()) << c.name;
        EXPECT_TRUE(op.messageTexts()[0].startsWith(c.expectedStart)) << qPrintable(op.messageTexts()[0]);
        // A failed start must also close the connection.
        EXPECT_FALSE(db.isOpen()) << c.name;
    }
}

TEST_F(EmbeddedStartTest, OdbcWithoutDataSourceNameEndsAfterTheBooleanProbe)
{
    // The file type is replaced by an ODBC type, and no DSN is written.
    IniFile(where.iniPath()).write("DATABASE", "TYP", "PostgreSql");
    const StartResult r = start();
    EXPECT_FALSE(r.settings);
    const QStringList m = op.messageTexts();
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m.first(), "Parameter DSN wurde nicht angegeben. ODBC-Datenquelle kann nicht geöffnet werden.");
    // The start goes on past the failed open as far as the boolean probe, which gives the last
    // message.
    EXPECT_EQ(m.last(), "Boolean-TRUE-Wert konnte nicht ermittelt werden.");
}

TEST_F(EmbeddedStartTest, RegisterNumberTooLargeEndsTheStart)
{
    // 4294967296 is 2^32, one more than the largest 32-bit unsigned value.
    IniFile(where.iniPath()).write("SETUP", "KASSNR", "4294967296");
    const StartResult r = start();
    EXPECT_FALSE(r.settings);
    // A value out of range is a configuration error: only an edit of the INI helps.
    EXPECT_EQ(r.exitCode, kExitConfiguration);
    ASSERT_EQ(op.messageTexts().size(), 1);
    // The message quotes both the key and the rejected value.
    EXPECT_TRUE(op.messageTexts()[0].contains("KASSNR=4294967296"));
}

TEST_F(EmbeddedStartTest, UnreachableMsSqlServerTriesToCreateTheDatabaseAndKeepsThePasswordSecret)
{
    IniFile ini(where.iniPath());
    ini.write("DATABASE", "TYP", "MS-SQL");
    // No server is expected to answer at this address, so every connection attempt fails.
    ini.write("DATABASE", "SERVER", "127.0.0.1,1");
    ini.write("DATABASE", "PWD", "Sehr$Geheim");
    const StartResult r = start();
    EXPECT_FALSE(r.settings);
    EXPECT_EQ(r.exitCode, kExitStartFailed);  // the server may come up: a service manager tries again
    const QStringList m = op.messageTexts();
    // Three messages: the connection to 'wirtex' fails, the database is reported as not found, and
    // then the 'master' database cannot be opened either.
    ASSERT_EQ(m.size(), 3) << qPrintable(m.join("\n---\n"));
    EXPECT_TRUE(m[0].startsWith("Die Verbindung zur Datenbank 'wirtex' konnte nicht hergestellt werden.\r\n\r\nFehler: "));
    EXPECT_TRUE(m[1].startsWith("Die Datenbank 'wirtex' auf Server '127.0.0.1,1' wurde nicht gefunden. "));
    EXPECT_EQ(m[2], "Die 'master'-Datenbank konnte nicht geöffnet werden. Das Programm wird beendet. Stellen Sie "
                    "zunächst eine Verbindung zum Datenbank-Server her.");
    // Checks questions and progress lines as well as messages, so the password appears in no text
    // shown to the operator.
    for (const auto& i : op.interactions())
        EXPECT_FALSE(i.text.contains("Sehr$Geheim"));
}

}  // namespace

// The receipt key is made once beside WIRTEX.INI, readable by the gateway's user only, and kept;
// a key that cannot be read ends the start before any receipt could go without its check value.
TEST_F(EmbeddedStartTest, ReceiptKeyIsCreatedOnceAndAnUnreadableOneEndsTheStart)
{
    makeDatabase(configuredFolder);
    const QString keyFile = where.windowsDir + "/receipt.key";
    StartResult first = start();
    ASSERT_TRUE(first.settings) << qPrintable(op.messageTexts().join("\n"));
    EXPECT_TRUE(first.receiptKeyCreated);
    EXPECT_TRUE(first.receiptKey.isValid());
    // All group and other read and write bits must be cleared on the new key file.
    EXPECT_EQ(QFile(keyFile).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    db.close();

    // A second start must load the existing key, not create a new one.
    const StartResult again = start();
    ASSERT_TRUE(again.settings);
    EXPECT_FALSE(again.receiptKeyCreated);
    // Compares the raw key bytes of both starts.
    EXPECT_EQ(QByteArray(again.receiptKey.bytes().data(), again.receiptKey.bytes().size()),
              QByteArray(first.receiptKey.bytes().data(), first.receiptKey.bytes().size()));
    db.close();

    QFile damaged(keyFile);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Text that is not a key makes the file exist but fail to load.
    damaged.write("not a key\n");
    damaged.close();
    const StartResult refused = start();
    EXPECT_FALSE(refused.settings);
    // An unreadable key is a configuration error, and the connection opened earlier in the start
    // is closed again.
    EXPECT_EQ(refused.exitCode, kExitConfiguration);
    ASSERT_FALSE(op.messageTexts().isEmpty());
    EXPECT_TRUE(op.messageTexts().last().startsWith("Der Belegschlüssel kann nicht geladen werden."));
    EXPECT_TRUE(op.messageTexts().last().contains("receipt.key"));
    EXPECT_FALSE(db.isOpen());
}
