/*
 * Tests the script splitter on small inline cases, the headline helper, and the embedded schema
 * scripts themselves. The scripts must exist for SQLite, PostgreSQL and MariaDB only and declare
 * the same tables and columns in all three. They must also declare every column the owner modules
 * list. declaredColumns reads each CREATE TABLE statement line by line with two regular
 * expressions. It therefore relies on one column per line, written in lower case and followed by
 * an upper-case type.
 */
#include "schema_script.h"
#include "table_owners_test.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

namespace {

// One named splitter case: the input script and the statements expected from it, in order.
struct SplitCase {
    const char* name;
    const char* script;
    QStringList statements;
};

class SplitSqlScript : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSqlScript, YieldsTheStatementsWithoutComments)
{
    EXPECT_EQ(splitSqlScript(QString::fromUtf8(GetParam().script)), GetParam().statements);
}

// Each case's name becomes its test name through the lambda below.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSqlScript,
    testing::Values(
        SplitCase{"CommentWithSemicolon", "-- one; two\nCREATE TABLE a (x INTEGER);", {"CREATE TABLE a (x INTEGER)"}},
        SplitCase{"SemicolonInQuotes", "CREATE TABLE a (x TEXT DEFAULT ';');SELECT 1;",
                  {"CREATE TABLE a (x TEXT DEFAULT ';')", "SELECT 1"}},
        SplitCase{"DoubledQuote", "INSERT INTO a VALUES ('it''s; fine');", {"INSERT INTO a VALUES ('it''s; fine')"}},
        SplitCase{"DashesInQuotes", "SELECT '--x';", {"SELECT '--x'"}},
        SplitCase{"LastWithoutSemicolon", "SELECT 1;\nSELECT 2", {"SELECT 1", "SELECT 2"}},
        SplitCase{"EmptyStatements", " ;;\n-- only a comment\n;", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatementHeadline, IsTheFirstNonEmptyLine)
{
    // Leading empty lines are skipped and indentation is trimmed; an empty statement gives an
    // empty headline.
    EXPECT_EQ(statementHeadline("\n\n   CREATE TABLE kass (\n  bunr INTEGER\n)"), "CREATE TABLE kass (");
    EXPECT_EQ(statementHeadline(""), "");
}

TEST(SchemaScript, IsEmbeddedForTheThreeEnginesOnly)
{
    for (DbEngine engine : {DbEngine::Sqlite, DbEngine::PostgreSql, DbEngine::MariaDb}) {
        QString script;
        ASSERT_TRUE(readSchemaScript(engine, &script)) << engineName(engine).toStdString();
        EXPECT_TRUE(script.contains("CREATE TABLE system")) << engineName(engine).toStdString();
    }
    QString none;
    // MS-SQL has no embedded script, so reading one reports false.
    EXPECT_FALSE(readSchemaScript(DbEngine::MsSql, &none));
}

// table -> column names, read from the CREATE TABLE statements (one column per line).
QMap<QString, QStringList> declaredColumns(DbEngine engine)
{
    QString script;
    // The return value is ignored. An unreadable script leaves script empty and yields an empty
    // map, which the size check below then catches.
    readSchemaScript(engine, &script);
    // "CREATE TABLE kass (" at the very start of a statement captures "kass".
    static const QRegularExpression head(R"(^CREATE TABLE (\w+) \()");
    // "  bunr INTEGER" captures "bunr". Lines such as ")" or constraints beginning with an
    // upper-case word do not match.
    static const QRegularExpression column(R"(^\s*([a-z_0-9]+)\s+[A-Z])");
    QMap<QString, QStringList> tables;
    for (const QString& statement : splitSqlScript(script)) {
        const auto h = head.match(statement);
        if (!h.hasMatch())
            continue;
        // operator[] creates the entry even if none of the table's lines match, so the table still
        // counts as declared.
        QStringList& columns = tables[h.captured(1)];
        // mid(1) skips the CREATE TABLE line itself.
        for (const QString& line : statement.split(u'\n').mid(1)) {
            const auto c = column.match(line);
            if (c.hasMatch())
                columns << c.captured(1);
        }
    }
    return tables;
}

TEST(SchemaScript, ThreeEnginesDeclareTheSameTablesAndColumns)
{
    const auto sqlite = declaredColumns(DbEngine::Sqlite);
    // At least 40 tables. QMap equality compares table names and each column list in order, so the
    // column order must also agree across engines.
    EXPECT_GE(sqlite.size(), 40);
    EXPECT_EQ(declaredColumns(DbEngine::PostgreSql), sqlite);
    EXPECT_EQ(declaredColumns(DbEngine::MariaDb), sqlite);
}

// A column the owner module names but the schema lacks would fail only at run time, on the one
// statement that reads it.
TEST(SchemaScript, DeclaresEveryColumnTheSharedTablesOwnersName)
{
    for (DbEngine engine : {DbEngine::Sqlite, DbEngine::PostgreSql, DbEngine::MariaDb}) {
        const auto declared = declaredColumns(engine);
        for (const OwnedTable& owned : OwnedTables()) {
            // ASSERT ends the test at the first owned table missing entirely; a missing column
            // only records a failure and the loop goes on.
            ASSERT_TRUE(declared.contains(owned.table)) << owned.table.toStdString();
            for (const QString& column : owned.columns) {
                EXPECT_TRUE(declared[owned.table].contains(column))
                    << engineName(engine).toStdString() << ": " << owned.table.toStdString() << "."
                    << column.toStdString();
            }
        }
    }
}

}  // namespace
