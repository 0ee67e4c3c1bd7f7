/*
 * Checks FieldValue and the Rows readers against a temporary SQLite file. A row of Null columns
 * must read as each kind's empty value, a filled row must come back trimmed or unchanged, and
 * every stored boolean form must read as a flag.
 */
#include "common/field_value.h"

#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

namespace {

// Column spellings as the suite's schemas use them; the embedded engine keeps whatever is declared.
class FieldValueOnSqlite : public testing::Test {
protected:
    // Row 1 fills only id, so every other column is Null; row 2 fills every column and puts blanks
    // around both texts.
    TempSqlite file{{QStringLiteral("CREATE TABLE t (id INTEGER, txt TEXT, name VARCHAR(30), n INTEGER, "
                                    "small SMALLINT, flag BOOLEAN, datum DATE, stamp DATETIME, "
                                    "betrag REAL, preis DECIMAL(10,2))"),
                     QStringLiteral("INSERT INTO t (id) VALUES (1)"),
                     QStringLiteral("INSERT INTO t VALUES (2, '  Tisch 4 ', 'Anna  ', 7, 3, 1, "
                                    "'2024-12-31', '2024-12-31 14:05:09', 1.5, 2.25)")}};

    // Marks the test failed, without stopping it, when the query errs or the row is missing, then
    // returns the rows positioned on that row.
    Rows row(int id)
    {
        Rows rows = file.db().query(QStringLiteral("SELECT * FROM t WHERE id = ?"), {id});
        EXPECT_TRUE(rows.ok()) << rows.status().text().toStdString();
        EXPECT_TRUE(rows.next());
        return rows;
    }
};

TEST_F(FieldValueOnSqlite, NullReadsAsTheEmptyValueOfTheColumnKind)
{
    ASSERT_TRUE(file.ok());
    const Rows rows = row(1);
    // The DATETIME column also reads as the date 01.01.1900, and the REAL and DECIMAL columns read
    // as 0 like the integers.
    const struct {
        const char* field;
        QVariant expected;
    } cases[] = {
        {"txt", QString("")},  {"name", QString("")}, {"n", 0},           {"small", 0},
        {"flag", false},       {"datum", QDate(1900, 1, 1)},               {"stamp", QDate(1900, 1, 1)},
        {"betrag", 0},         {"preis", 0},
    };
    for (const auto& c : cases) {
        const QVariant v = FieldValue(rows, c.field);
        EXPECT_FALSE(v.isNull()) << c.field;
        EXPECT_EQ(v, c.expected) << c.field << ": " << v.toString().toStdString();
    }
}

TEST_F(FieldValueOnSqlite, TextComesTrimmedAndOtherValuesUnchanged)
{
    ASSERT_TRUE(file.ok());
    const Rows rows = row(2);
    EXPECT_EQ(FieldValue(rows, "txt"), QString("Tisch 4"));
    EXPECT_EQ(FieldValue(rows, "name"), QString("Anna"));
    EXPECT_EQ(FieldValue(rows, "n").toInt(), 7);
    EXPECT_EQ(FieldValue(rows, "small").toInt(), 3);
    EXPECT_TRUE(FieldValue(rows, "flag").toBool());
    EXPECT_EQ(FieldValue(rows, "datum").toDate(), QDate(2024, 12, 31));
    EXPECT_DOUBLE_EQ(FieldValue(rows, "betrag").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(FieldValue(rows, "preis").toDouble(), 2.25);
}

// Booleans, integers and the texts t/f, 1/0 and true/false all read as flags; any non-zero
// integer, -1 included, is true, and Null is false.
TEST(RowsFlag, ReadsEveryStoredBooleanForm)
{
    TempSqlite file{{QStringLiteral("CREATE TABLE b (id INTEGER, flag BOOLEAN)")}};
    ASSERT_TRUE(file.ok());
    const struct {
        QVariant stored;
        bool expected;
    } cases[] = {
        {true, true}, {false, false}, {0, false}, {1, true}, {-1, true},
        {"t", true},  {"f", false},   {"1", true}, {"0", false}, {"true", true}, {"false", false},
        {QVariant(), false},
    };
    // Ids follow the cases, so ORDER BY id returns the rows in case order for the second loop.
    int id = 0;
    for (const auto& c : cases)
        ASSERT_TRUE(file.db().exec("INSERT INTO b (id, flag) VALUES (?, ?)", {++id, c.stored}).ok());
    Rows rows = file.db().query("SELECT flag FROM b ORDER BY id");
    for (const auto& c : cases) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.flag("flag"), c.expected) << c.stored.toString().toStdString();
    }
}

// Only spaces are trimmed: tabs, carriage returns and line feeds at either end stay, so "
// \tEinzug\t " keeps both tabs.
TEST(FieldValueText, OnlyLeadingAndTrailingBlanksGo)
{
    TempSqlite file{{QStringLiteral("CREATE TABLE m (id INTEGER, txt TEXT)")}};
    ASSERT_TRUE(file.ok());
    const struct {
        QString stored;
        QString expected;
    } cases[] = {
        {"  Suppe  ", "Suppe"},
        {"Zeile 1\r\nZeile 2\r\n", "Zeile 1\r\nZeile 2\r\n"},  // a multi-line text keeps its line breaks
        {" \tEinzug\t ", "\tEinzug\t"},
        {"\nA  B \r", "\nA  B \r"},
        {"   ", ""},
    };
    int id = 0;
    for (const auto& c : cases)
        ASSERT_TRUE(file.db().exec("INSERT INTO m (id, txt) VALUES (?, ?)", {++id, c.stored}).ok());
    Rows rows = file.db().query("SELECT txt FROM m ORDER BY id");
    for (const auto& c : cases) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(FieldValue(rows, "txt").toString(), c.expected) << qPrintable(c.stored);
        // rows.text must agree with FieldValue in every case, so both ways of reading apply the
        // same trimming.
        EXPECT_EQ(rows.text("txt"), c.expected) << qPrintable(c.stored);
    }
}

}  // namespace
