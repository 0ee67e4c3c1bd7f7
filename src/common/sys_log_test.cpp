/*
 * Runs SystemLog against a temporary SQLite file, a fixed clock and a scripted operator that
 * records every message. The fixture creates the syslog table unless a subclass passes no DDL,
 * sets the literal forms on the database before building each log, and reads rows back in insert
 * order. Error files are read from the temporary folder, which is also the default log folder. The
 * tests cover the txt/memotext split, every date-time form, apostrophes, a failed insert, the
 * yearly error file and a missing folder.
 */
#include "common/sys_log.h"

#include "platform/clock.h"
#include "testsupport/scripted_operator.h"
#include "testsupport/temp_sqlite.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Kind = ScriptedOperator::Kind;
using Icon = OperatorPort::Icon;

// The column widths match the log's limits: kaname 30 and txt 100.
const QString kSyslogTable = QStringLiteral(
    "CREATE TABLE syslog (id INTEGER PRIMARY KEY, datumzeit DATETIME, filnr INTEGER, kasse INTEGER, "
    "staid VARCHAR(30), kanr INTEGER, kaname VARCHAR(30), typ VARCHAR(1), memotext TEXT, txt VARCHAR(100))");

struct LoggedRow {
    QString datumzeit, staid, kaname, typ, memotext, txt;
    qint64 filnr = 0, kasse = 0, kanr = 0;
    // True when any of the five text columns came back NULL.
    bool nullText = false;
};

class SystemLogTest : public testing::Test {
protected:
    explicit SystemLogTest(QStringList ddl = {kSyslogTable}) : file(std::move(ddl)) {}

    // Branch 1 and till 3 show up as filnr and kasse, and the till also appears in error-file
    // lines; an empty folder means the temporary one.
    SystemLog makeLog(DbLiteralForms forms = {"MS-JET", "E", 0}, QString folder = {})
    {
        // The forms must be set before writing, since WriteSysLog asks the database for its
        // dialect on each call.
        file.db().setLiteralForms(std::move(forms));
        return SystemLog(file.db(), clock, operatorPort, 1, 3,
                         folder.isEmpty() ? file.folder() : folder);
    }

    std::vector<LoggedRow> rows()
    {
        std::vector<LoggedRow> out;
        Rows r = file.db().query("SELECT * FROM syslog ORDER BY id");
        EXPECT_TRUE(r.ok()) << r.status().text().toStdString();
        while (r.next()) {
            LoggedRow row{r.text("datumzeit"), r.text("staid"), r.text("kaname"), r.text("typ"),
                          r.text("memotext"), r.text("txt"), r.integer("filnr"), r.integer("kasse"),
                          r.integer("kanr")};
            for (const char* column : {"staid", "kaname", "typ", "memotext", "txt"})
                row.nullText = row.nullText || r.isNull(column);
            out.push_back(row);
        }
        return out;
    }

    QByteArray errorFile(const QString& name) const
    {
        QFile f(file.folder() + name);
        // A missing file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempSqlite file;
    FixedClock clock{QDateTime(QDate(2024, 12, 31), QTime(14, 5, 9))};
    ScriptedOperator operatorPort;
    // The name is longer than 30 characters, so kaname shows the cut.
    const Cashier anna{17, QStringLiteral("Anna-Maria Oberkellnerin vom Dienst")};
};

TEST_F(SystemLogTest, SplitsLongTextsBetweenTxtAndMemotext)
{
    ASSERT_TRUE(file.ok());
    const QString hundred(100, u'x');
    const QString hundredOne = hundred + u'y';
    // A text of 100 characters stays only in txt; one of 101 puts the first 100 in txt and all 101
    // in memotext; an empty text is stored empty.
    const struct {
        QString text;
        QString txt;
        QString memotext;
    } cases[] = {
        {"Tagesabschluss", "Tagesabschluss", ""},
        {hundred, hundred, ""},
        {hundredOne, hundred, hundredOne},
        {"", "", ""},
    };
    SystemLog log = makeLog();
    for (const auto& c : cases)
        log.WriteSysLog("I", c.text, anna);
    const std::vector<LoggedRow> written = rows();
    ASSERT_EQ(written.size(), std::size(cases));
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].txt, cases[i].txt) << i;
        EXPECT_EQ(written[i].memotext, cases[i].memotext) << i;
        EXPECT_EQ(written[i].typ, "I");
        EXPECT_EQ(written[i].kanr, 17);
        EXPECT_EQ(written[i].kaname, "Anna-Maria Oberkellnerin vom D");  // first 30 characters
        EXPECT_EQ(written[i].filnr, 1);
        EXPECT_EQ(written[i].kasse, 3);
        EXPECT_EQ(written[i].staid, "");
        EXPECT_FALSE(written[i].nullText) << "texts are stored empty, not Null";
    }
    EXPECT_TRUE(operatorPort.interactions().empty());
}

TEST_F(SystemLogTest, WritesTheTimeInEveryLiteralForm)
{
    ASSERT_TRUE(file.ok());
    const char* types[] = {"MS-JET", "MS-SQL_D", "MS-SQL", "ODBC", "PostgreSql"};
    for (const char* type : types)
        makeLog({type, "D", 1}).WriteSysLog("P", QString::fromLatin1(type), {});
    const std::vector<LoggedRow> written = rows();
    ASSERT_EQ(written.size(), std::size(types));
    for (const LoggedRow& row : written) {
        // The same stored value is expected whichever literal form the SQL carried.
        EXPECT_EQ(row.datumzeit, "2024-12-31 14:05:09") << row.txt.toStdString();
        EXPECT_EQ(row.kaname, "");
        EXPECT_FALSE(row.nullText);
    }
}

TEST_F(SystemLogTest, ReplacesApostrophesAndReturnsTheReplacedText)
{
    ASSERT_TRUE(file.ok());
    const QString text = QStringLiteral("Tisch 'A'");
    // The type carries an apostrophe too, to show that only the text is replaced.
    EXPECT_EQ(makeLog().WriteSysLog("I'", text, anna), QStringLiteral("Tisch ´A´"));
    const std::vector<LoggedRow> written = rows();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].txt, QStringLiteral("Tisch ´A´"));
    EXPECT_EQ(written[0].typ, "I'");  // the type is never touched
}

class SystemLogWithoutTable : public SystemLogTest {
protected:
    // No DDL is passed, so the database has no syslog table.
    SystemLogWithoutTable() : SystemLogTest(QStringList{}) {}
};

TEST_F(SystemLogWithoutTable, AFailedInsertIsShownWithTheErrorDescription)
{
    ASSERT_TRUE(file.ok());
    // Without the table the insert fails.
    makeLog().WriteSysLog("I", "Tisch 'A'", anna);
    const auto messages = operatorPort.ofKind(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, Icon::Critical);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("SysLog-Eintrag fehlgeschlagen.\r\nTisch ´A´\r\n")))
        << messages[0].text.toStdString();
    // The engine's own error text, which names the table, comes after the fixed text.
    EXPECT_TRUE(messages[0].text.contains(u"syslog")) << "the engine's description follows";
}

TEST_F(SystemLogTest, SqlErrorIsLoggedShownAndAppendedToTheYearFile)
{
    ASSERT_TRUE(file.ok());
    SystemLog log = makeLog();
    EXPECT_EQ(log.WriteSqlErrorLog("Fehler bei 'kass' für Tür", anna), QStringLiteral("Fehler bei ´kass´ für Tür"));
    // With the same clock and the same year, this line is appended to SQLERR24.LOG after the
    // first.
    log.WriteSqlErrorLog("zweiter", anna);

    const std::vector<LoggedRow> written = rows();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].typ, "F");
    EXPECT_EQ(written[0].txt, QStringLiteral("Fehler bei ´kass´ für Tür"));

    const auto messages = operatorPort.ofKind(Kind::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Fehler bei ´kass´ für Tür"));
    EXPECT_EQ(messages[0].icon, Icon::Critical);
    EXPECT_EQ(messages[0].title, "ACHTUNG");

    // ANSI bytes: ´ is 0xB4, ü 0xFC.
    EXPECT_EQ(errorFile("SQLERR24.LOG"), QByteArray("31.12.2024 14:05:09 3 Fehler bei \xB4kass\xB4 f\xFCr T\xFCr\r\n"
                                                    "31.12.2024 14:05:09 3 zweiter\r\n"));
}

TEST_F(SystemLogTest, QuietErrorShowsNothingAndANewYearStartsANewFile)
{
    ASSERT_TRUE(file.ok());
    SystemLog log = makeLog();
    log.WriteSqlErrorLog("alt", anna, true);
    // Moving the clock into 2025 between calls sends the second line to a new file, since the name
    // is built from the clock on each write.
    clock.set(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)));
    log.WriteSqlErrorLog("neu", anna, true);

    EXPECT_TRUE(operatorPort.interactions().empty());
    EXPECT_EQ(errorFile("SQLERR24.LOG"), QByteArray("31.12.2024 14:05:09 3 alt\r\n"));
    EXPECT_EQ(errorFile("SQLERR25.LOG"), QByteArray("01.01.2025 00:00:01 3 neu\r\n"));
    // Quiet errors still write their rows.
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(SystemLogTest, AnUnwritableFolderIsShownAndTheRowStays)
{
    ASSERT_TRUE(file.ok());
    const QString missing = file.folder() + QStringLiteral("fehlt/");
    // The folder does not exist, so opening the file fails while the syslog row is still inserted.
    makeLog({"MS-JET", "E", 0}, missing).WriteSqlErrorLog("kaputt", anna, true);

    const auto messages = operatorPort.ofKind(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Schreiben in ") + missing + QStringLiteral(" nicht möglich."));
    EXPECT_EQ(messages[0].icon, Icon::Critical);
    EXPECT_EQ(rows().size(), 1u);
    // Writing the error line does not create the folder.
    EXPECT_FALSE(QDir(missing).exists());
}

}  // namespace
