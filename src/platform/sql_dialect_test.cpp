/*
 * Checks SqlDialect against the literal routines of common/sql_literals.h: for each configured
 * type and flag, the dates SqlDate and SqlDateTime write must leave adapt as ISO text on SQLite
 * and MariaDB, and other engines must get statements back unchanged. Further tests pin how toBool
 * reads stored booleans and how bindable turns dates into text for the embedded file.
 */
#include "platform/sql_dialect.h"

#include "common/sql_literals.h"

#include <gtest/gtest.h>

namespace {

// Every literal the literal routines can produce must reach the engines that do not take the
// suite's forms (the embedded file, MariaDB in strict mode) as ISO text.
TEST(SqlDialectAdapt, TurnsEveryProducedDateFormIntoIso)
{
    const QDate date(2024, 12, 31);
    // Configured types with their date flags; each goes through the literal routines below, so
    // every form they write meets adapt.
    const DbLiteralForms configured[] = {
        {"MS-JET", "E", 0}, {"ACCESS", "E", 0}, {"Access97", "E", 0}, {"MS-SQL_D", "E", 1},
        {"MS-SQL", "D", 1}, {"MS-SQL", "E", 1}, {"ODBC", "E", -1},   {"MYSQL", "D", 1},
        {"PostgreSql", "E", 1},
    };
    for (DbEngine engine : {DbEngine::Sqlite, DbEngine::MariaDb}) {
        for (const DbLiteralForms& forms : configured) {
            const SqlDialect dialect(engine, forms);
            SCOPED_TRACE(engineName(engine).toStdString() + " / " + forms.dbType.toStdString() + " "
                         + forms.dateFlag.toStdString());
            const QString dateLiteral = SqlDate(date, dialect);
            const QString dateTimeLiteral = SqlDateTime(date, "14:05:09", dialect);
            EXPECT_EQ(dialect.adapt(dateLiteral), "'2024-12-31'") << dateLiteral.toStdString();
            EXPECT_EQ(dialect.adapt(dateTimeLiteral), "'2024-12-31 14:05:09'") << dateTimeLiteral.toStdString();
            // "9:07" checks the one-digit hour: whatever form the routine writes, the adapted text
            // carries "09:07".
            EXPECT_EQ(dialect.adapt(SqlDateTime(date, "9:07", dialect)), "'2024-12-31 09:07'");

            // Inside a statement, several at once, texts around them untouched.
            const QString statement = "UPDATE t SET a = " + dateTimeLiteral + ", b = 'x 31.12' WHERE d >= "
                                      + dateLiteral + " AND d < " + SqlDate(QDate(2025, 1, 1), dialect);
            // 'x 31.12' has no year and matches no pattern, so it stays while the three dates
            // around it change.
            EXPECT_EQ(dialect.adapt(statement), "UPDATE t SET a = '2024-12-31 14:05:09', b = 'x 31.12' "
                                                "WHERE d >= '2024-12-31' AND d < '2025-01-01'");
        }
    }
}

TEST(SqlDialectAdapt, LeavesLiteralsAloneOnEnginesThatTakeThem)
{
    // The compact and dotted forms that adapt would rewrite on SQLite; on these engines the
    // statement must come back unchanged.
    const QString statement = "UPDATE t SET a = '20241231 14:05:09', b = '31.12.2024' ";
    for (DbEngine engine : {DbEngine::PostgreSql, DbEngine::MsSql, DbEngine::Odbc})
        EXPECT_EQ(SqlDialect(engine).adapt(statement), statement) << engineName(engine).toStdString();
}

TEST(SqlDialectAdapt, LeavesTextsThatOnlyLookLikeDatesAlone)
{
    // '20241231' lacks the time the compact form requires and '12345678' is eight plain digits;
    // both stay texts.
    const QString statement = "SELECT * FROM artikel WHERE artnr = '20241231' OR artnr = '12345678'";
    EXPECT_EQ(SqlDialect(DbEngine::Sqlite).adapt(statement), statement);
    EXPECT_EQ(SqlDialect(DbEngine::MariaDb).adapt(statement), statement);
}

TEST(SqlDialectToBool, ReadsEveryStoredForm)
{
    const struct {
        QVariant value;
        bool expected;
    } cases[] = {
        {true, true},    {false, false},  {0, false},        {1, true},      {-1, true},
        {qint64(-1), true}, {"t", true},  {"f", false},      {"1", true},    {"0", false},
        {"true", true},  {"TRUE ", true}, {"false", false},  {"-1", true},   {QByteArray("t"), true},
        {QVariant(), false}, {QVariant(QMetaType(QMetaType::Bool)), false}, {"", false},
    };
    // A Null typed as Bool and the empty text both read false; "TRUE " checks the trim and the
    // lowercasing.
    for (const auto& c : cases)
        EXPECT_EQ(SqlDialect::toBool(c.value), c.expected) << c.value.toString().toStdString();
}

}  // namespace

TEST(SqlDialectBindable, EmbeddedFileTakesBoundDatesInTheLiteralsSortableForm)
{
    const SqlDialect sqlite(DbEngine::Sqlite);
    // The 250 ms are cut off; a plain int passes through as it is, and PostgreSQL gets the QDate
    // itself.
    EXPECT_EQ(sqlite.bindable(QDateTime(QDate(2024, 12, 31), QTime(14, 5, 9, 250))), "2024-12-31 14:05:09");
    EXPECT_EQ(sqlite.bindable(QDate(2024, 1, 2)), "2024-01-02");
    EXPECT_EQ(sqlite.bindable(7), 7);
    EXPECT_EQ(SqlDialect(DbEngine::PostgreSql).bindable(QDate(2024, 1, 2)), QDate(2024, 1, 2));
}
