/*
 * Tests ReadConfiguration against INI files written into a temporary folder. They cover which keys
 * are written back, how folders are derived from EXE, DATENBANK and the start time, how KASSNR is
 * parsed and bounded, and which mistakes give warnings. The fixture's InstallLocations sets an
 * executable folder and a working directory that no expected path may use.
 */
#include "startup/configuration_reader.h"
#include "testsupport/ini_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ConfigurationTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    InstallLocations where{dir.path(), "/opt/gwoman/bin", "/srv/work"};
    IniFile ini{where.iniPath()};
    // A fixed start time; its year and month appear in the log and archive folders expected below.
    QDateTime start{QDate(2026, 2, 3), QTime(10, 0)};
};

TEST_F(ConfigurationTest, EmptyFileIsFilledWithAllElevenKeysInOrder)
{
    WriteIniText(where.iniPath(), "");
    const ConfigurationResult r = ReadConfiguration(ini, where, start);
    ASSERT_TRUE(r.settings);
    // Keys come back grouped by section, in the order they are read, with CRLF line ends. JET-PWD,
    // KUNDENSALDO and BELEGSCHLUESSEL are read without a default being written, so they do not
    // appear.
    EXPECT_EQ(ReadIniText(where.iniPath()),
              "[ORDERMAN]\r\nOMB4=JA\r\n"
              "[SETUP]\r\nKASSNR=1\r\n"
              "[DATABASE]\r\nTYP=MS-SQL\r\nSERVER=(local)\r\nUSER=sa\r\nPWD=\r\nDSN(ODBC)=\r\nPROVIDER=\r\nJET-PROVIDER=4.0\r\n"
              "[PFADE]\r\nDATENBANK=/opt/gwoman/bin\r\nEXE=/opt/gwoman/bin/\r\n");
    const Settings& s = *r.settings;
    EXPECT_EQ(s.dbType, "MS-SQL");
    EXPECT_EQ(s.literals.dbType, "MS-SQL");
    EXPECT_EQ(s.registerNumber, 1);
    EXPECT_EQ(s.branchNumber, 1);
    EXPECT_EQ(s.databaseFile, "/opt/gwoman/bin/WIRTEX.MDB");
    EXPECT_EQ(s.programFolder, "/opt/gwoman/bin/");
    EXPECT_EQ(s.receiptHeaderTemplate, "/opt/gwoman/bin/REKOPF.RTF");
    EXPECT_EQ(s.voucherTemplate, "/opt/gwoman/bin/voucher.RTF");
}

TEST_F(ConfigurationTest, FoldersFollowTheProgramFolderAndTheStartMonth)
{
    // EXE lacks its trailing slash and gets one. DATENBANK is absolute, so it does not hang under
    // EXE.
    WriteIniText(where.iniPath(), "[PFADE]\r\nEXE=/srv/pos\r\nDATENBANK=/srv/db\r\n");
    const Settings s = *ReadConfiguration(ini, where, start).settings;
    EXPECT_EQ(s.programFolder, "/srv/pos/");
    EXPECT_EQ(s.logFolder, "/srv/pos/LOG/2026/");
    EXPECT_EQ(s.archiveFolder, "/srv/pos/ARCHIV/");
    EXPECT_EQ(s.dataExportFolder, "/srv/pos/ARCHIV/DTA/");
    EXPECT_EQ(s.receiptArchiveFolder, "/srv/pos/ARCHIV/BON/2026/02/");
    EXPECT_EQ(s.cardArchiveFolder, "/srv/pos/ARCHIV/ELPAY/2026/02/");
    EXPECT_EQ(s.databaseFile, "/srv/db/WIRTEX.MDB");
}

// The suite ran in its own folder: relative paths count from the program folder (EXE), and a
// relative EXE from the program's own folder, never from the working directory (/srv/work).
TEST_F(ConfigurationTest, RelativePathsCountFromTheProgramFolder)
{
    const struct {
        QByteArray paths;
        const char *programFolder, *databaseFile, *receiptKeyFile;
    } cases[] = {
        {"EXE=kasse\r\nDATENBANK=daten\r\nBELEGSCHLUESSEL=schluessel/receipt.key\r\n", "/opt/gwoman/bin/kasse/",
         "/opt/gwoman/bin/kasse/daten/WIRTEX.MDB", "/opt/gwoman/bin/kasse/schluessel/receipt.key"},
        {"EXE=/srv/pos/\r\nDATENBANK=db\r\nBELEGSCHLUESSEL=/etc/korvex/k.key\r\n", "/srv/pos/",
         "/srv/pos/db/WIRTEX.MDB", "/etc/korvex/k.key"},
    };
    // In case one every path is relative and they chain: EXE counts from the executable folder and
    // the others from the program folder. In case two only the database folder is relative, and
    // the absolute key file is kept as written.
    for (const auto& c : cases) {
        WriteIniText(where.iniPath(), "[PFADE]\r\n" + c.paths);
        const Settings s = *ReadConfiguration(ini, where, start).settings;
        EXPECT_EQ(s.programFolder, c.programFolder) << c.paths.constData();
        EXPECT_EQ(s.databaseFile, c.databaseFile) << c.paths.constData();
        EXPECT_EQ(s.receiptKeyFile, c.receiptKeyFile) << c.paths.constData();
    }
}

TEST_F(ConfigurationTest, RegisterNumber)
{
    struct Case {
        QByteArray kassnr;
        std::optional<int> expected;  // nullopt: the start ends with a message
    } cases[] = {
        {"-3", 3}, {"7", 7}, {"12abc", 12}, {"Kasse", 0}, {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"-2147483648", std::nullopt}, {"99999999999999", std::nullopt},
    };
    // A minus sign is dropped, digits before letters count, no leading digit reads 0, and the
    // largest qint32 passes. One above it and longer numbers fail to parse. The smallest qint32
    // parses but is rejected because its absolute value does not fit.
    for (const Case& c : cases) {
        // LF line ends here, unlike in the other tests, are read as well.
        WriteIniText(where.iniPath(), "[SETUP]\nKASSNR=" + c.kassnr + "\n");
        const ConfigurationResult r = ReadConfiguration(ini, where, start);
        if (c.expected) {
            ASSERT_TRUE(r.settings) << c.kassnr.constData();
            EXPECT_EQ(r.settings->registerNumber, *c.expected) << c.kassnr.constData();
        } else {
            EXPECT_FALSE(r.settings) << c.kassnr.constData();
            EXPECT_TRUE(r.error.contains("KASSNR")) << qPrintable(r.error);
        }
    }
}

TEST_F(ConfigurationTest, PresentButEmptyTypeIsRewrittenWithItsDefault)
{
    // An empty TYP counts as missing and is replaced in the file, while the password next to it is
    // kept.
    WriteIniText(where.iniPath(), "[DATABASE]\nTYP=\nPWD=geheim\n");
    const Settings s = *ReadConfiguration(ini, where, start).settings;
    EXPECT_EQ(s.dbType, "MS-SQL");
    EXPECT_EQ(ini.read("DATABASE", "TYP"), "MS-SQL");
    EXPECT_EQ(s.dbPassword, "geheim");
}

// Settings that run but probably not as meant: each warns, and the value stays as the suite reads it.
TEST_F(ConfigurationTest, MistakesThatStillRunAreWarnedAbout)
{
    const struct {
        const char* ini;
        const char* engineType;  // what the exact comparison keeps
        int registerNumber;
        QString warning;         // empty: none
    } cases[] = {
        {"[DATABASE]\r\nTYP=PostgreSql\r\n", "PostgreSql", 1, {}},
        {"[DATABASE]\r\nTYP=MS-JET\r\n", "MS-JET", 1, {}},
        {"[DATABASE]\r\nTYP=postgresql\r\n", "postgresql", 1,
         "Der Datenbanktyp TYP=postgresql in %1 gilt nur als \"PostgreSql\" geschrieben; so wird die eingebettete "
         "Datenbankdatei verwendet."},
        {"[DATABASE]\r\nTYP=ms-sql\r\n", "ms-sql", 1, "gilt nur als \"MS-SQL\" geschrieben"},
        {"[SETUP]\r\nKASSNR=-3\r\n[DATABASE]\r\nTYP=MS-JET\r\n", "MS-JET", 3, {}},
        {"[SETUP]\r\nKASSNR=Kasse1\r\n[DATABASE]\r\nTYP=MS-JET\r\n", "MS-JET", 0,
         "Die Kassennummer KASSNR=Kasse1 in %1 ist keine Zahl; das Programm läuft als Kasse 0."},
    };
    // Correctly cased types and a signed KASSNR give no warning. A lower-case type warns yet stays
    // as written, and Kasse1 warns and runs as till 0.
    for (const auto& c : cases) {
        WriteIniText(where.iniPath(), c.ini);
        const ConfigurationResult r = ReadConfiguration(ini, where, start);
        ASSERT_TRUE(r.settings) << c.ini;
        EXPECT_EQ(r.settings->dbType, c.engineType) << c.ini;
        EXPECT_EQ(r.settings->registerNumber, c.registerNumber) << c.ini;
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(r.warnings.isEmpty()) << c.ini << qPrintable(r.warnings.join("\n"));
        } else {
            ASSERT_EQ(r.warnings.size(), 1) << c.ini;
            // %1 in the expected text stands for the INI path and is filled in before the
            // substring check.
            EXPECT_TRUE(r.warnings[0].contains(QString(c.warning).replace("%1", where.iniPath())))
                << qPrintable(r.warnings[0]);
        }
    }
}

}  // namespace
