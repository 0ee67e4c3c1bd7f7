/*
 * Checks the date and boolean literals against tables of configured types, date flags and given
 * types. Each case builds a SQLite dialect around its literal forms, given as type, date flag and
 * true value; the engine plays no part in the text. Dates are checked on the last day of 2024 and
 * on an early January day, so the day and month order and the leading zeros show.
 */
#include "common/sql_literals.h"

#include <gtest/gtest.h>

namespace {

// With day 31 and month 12, "12/31" or "31.12" shows which pattern was used.
const QDate kNewYearsEve(2024, 12, 31);

// The literal forms alone decide the text; the engine behind the dialect plays no part.
SqlDialect withForms(DbLiteralForms forms) { return SqlDialect(DbEngine::Sqlite, std::move(forms)); }

struct DateCase {
    const char* configured;
    const char* dateFlag;
    const char* given;  // the dbType argument; empty: the configured one
    const char* date;
    const char* dateTime;
};

class SqlDateLiteral : public testing::TestWithParam<DateCase> {};

TEST_P(SqlDateLiteral, FollowsTheDatabaseType)
{
    const DateCase& c = GetParam();
    // The true value 1 plays no part in date literals.
    const SqlDialect forms = withForms({c.configured, c.dateFlag, 1});
    EXPECT_EQ(SqlDate(kNewYearsEve, forms, c.given).toStdString(), c.date);
    // The time text is passed as a C string and lands after one blank inside the quotes.
    EXPECT_EQ(SqlDateTime(kNewYearsEve, "14:05:09", forms, c.given).toStdString(), c.dateTime);
}

// ODBC with flag "D" still gets ISO, because only plain "MS-SQL" reads the flag.
INSTANTIATE_TEST_SUITE_P(
    Types, SqlDateLiteral,
    testing::Values(
        DateCase{"Access97", "E", "", "#12/31/2024#", "#12/31/2024 14:05:09#"},
        DateCase{"ACCESS", "D", "", "#12/31/2024#", "#12/31/2024 14:05:09#"},
        DateCase{"MS-JET", "E", "", "#12/31/2024#", "#12/31/2024 14:05:09#"},
        DateCase{"MS-SQL_D", "E", "", "'31.12.2024'", "'31.12.2024 14:05:09'"},
        DateCase{"MS-SQL", "D", "", "'31.12.2024'", "'31.12.2024 14:05:09'"},
        DateCase{"MS-SQL", "E", "", "'2024-12-31'", "'2024-12-31 14:05:09'"},
        DateCase{"ODBC", "D", "", "'2024-12-31'", "'20241231 14:05:09'"},
        DateCase{"MYSQL", "E", "", "'2024-12-31'", "'20241231 14:05:09'"},
        DateCase{"PostgreSql", "E", "", "'2024-12-31'", "'20241231 14:05:09'"},
        // Exact comparison: a type in other letter case counts as any other type.
        DateCase{"access97", "E", "", "'2024-12-31'", "'20241231 14:05:09'"},
        DateCase{"ms-sql", "D", "", "'2024-12-31'", "'20241231 14:05:09'"},
        // A given type wins over the configured one; the date flag still comes from the settings.
        DateCase{"PostgreSql", "E", "MS-JET", "#12/31/2024#", "#12/31/2024 14:05:09#"},
        DateCase{"MS-JET", "D", "MS-SQL", "'31.12.2024'", "'31.12.2024 14:05:09'"},
        DateCase{"MS-JET", "E", "ODBC", "'2024-12-31'", "'20241231 14:05:09'"}));

// January 2 keeps its zeros as "01/02", while the time text "9:07" goes in unpadded and without
// seconds.
TEST(SqlDateLiteral, KeepsLeadingZerosAndTheTimeTextAsGiven)
{
    const SqlDialect jet = withForms({"MS-JET", "E", 0});
    EXPECT_EQ(SqlDate(QDate(2025, 1, 2), jet), "#01/02/2025#");
    EXPECT_EQ(SqlDateTime(QDate(2025, 1, 2), "9:07", jet), "#01/02/2025 9:07#");
    EXPECT_EQ(SqlDateTime(QDate(2025, 1, 2), "09:07:00", withForms({"ODBC", "E", 0})), "'20250102 09:07:00'");
}

// trueValue is the probed stored true value; 0 marks a failed probe.
struct BoolCase {
    const char* dbType;
    int trueValue;
    const char* yes;
    const char* no;
};

class SqlBoolLiteral : public testing::TestWithParam<BoolCase> {};

TEST_P(SqlBoolLiteral, FollowsTheTypeInAnyLetterCase)
{
    const BoolCase& c = GetParam();
    // The date flag is irrelevant to SqlBool and fixed at "E".
    const SqlDialect forms = withForms({c.dbType, "E", c.trueValue});
    EXPECT_EQ(SqlBool(true, forms).toStdString(), c.yes);
    EXPECT_EQ(SqlBool(false, forms).toStdString(), c.no);
}

// Only MS-SQL and MS-SQL_D with a true value of 1 give " 1 ", in any letter case. PostgreSQL gives
// TRUE and FALSE whatever the true value, and an empty type falls to " -1 ".
INSTANTIATE_TEST_SUITE_P(Types, SqlBoolLiteral,
                         testing::Values(BoolCase{"Access97", 0, " -1 ", " 0 "},
                                         BoolCase{"access", 0, " -1 ", " 0 "},
                                         BoolCase{"MS-JET", 1, " -1 ", " 0 "},
                                         BoolCase{"PostgreSql", 1, " TRUE ", " FALSE "},
                                         BoolCase{"POSTGRESQL", -1, " TRUE ", " FALSE "},
                                         BoolCase{"MS-SQL", 1, " 1 ", " 0 "},
                                         BoolCase{"ms-sql_d", 1, " 1 ", " 0 "},
                                         BoolCase{"MS-SQL", -1, " -1 ", " 0 "},
                                         BoolCase{"MS-SQL", 0, " -1 ", " 0 "},  // probe failed
                                         BoolCase{"MYSQL", 1, " -1 ", " 0 "},
                                         BoolCase{"ODBC", 1, " -1 ", " 0 "},
                                         BoolCase{"", 0, " -1 ", " 0 "}));

}  // namespace
