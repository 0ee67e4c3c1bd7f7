/*
 * Checks parseDbInitArguments in process, without starting the program: each test adds a program
 * name in front of its options and passes an environment that holds exactly one password variable.
 * The test then reads the returned ok flag, error text and options. Accepted command lines are
 * checked field by field. All refused command lines go through one parameterized test, which
 * requires a given fragment in the error text and requires that the password's text never appears
 * there.
 */
#include "dbinit_options.h"

#include <gtest/gtest.h>

namespace {

// The value contains a semicolon, a separator in ODBC connection text, and the ODBC test expects
// it back unchanged in connection.password. GW_DB_PASSWORD is the only variable set, so any other
// name given to --password-env counts as missing.
QProcessEnvironment environmentWithPassword()
{
    QProcessEnvironment env;
    env.insert("GW_DB_PASSWORD", "geheim;1");
    return env;
}

// The parser treats arguments[0] as the program, so the program name is prepended here and each
// test lists only the options.
DbInitArguments parse(const QStringList& args)
{
    return parseDbInitArguments(QStringList{"gwoman-dbinit"} + args, environmentWithPassword());
}

TEST(DbInitOptions, SqliteFileWithDemo)
{
    const auto a = parse({"--sqlite", "/tmp/wirtex.db", "--demo"});
    ASSERT_TRUE(a.ok) << a.error.toStdString();
    EXPECT_EQ(a.options.connection.engine, DbEngine::Sqlite);
    EXPECT_EQ(a.options.connection.target, "/tmp/wirtex.db");
    EXPECT_TRUE(a.options.demo);
}

TEST(DbInitOptions, OdbcTakesEngineUserAndPasswordFromTheEnvironment)
{
    const auto a = parse({"--odbc", "DRIVER={PostgreSQL Unicode};SERVER=db;DATABASE=wirtex", "--engine", "PostgreSQL",
                          "--user", "kasse", "--password-env", "GW_DB_PASSWORD"});
    ASSERT_TRUE(a.ok) << a.error.toStdString();
    EXPECT_EQ(a.options.connection.engine, DbEngine::PostgreSql);
    EXPECT_EQ(a.options.connection.target, "DRIVER={PostgreSQL Unicode};SERVER=db;DATABASE=wirtex");
    EXPECT_EQ(a.options.connection.user, "kasse");
    EXPECT_EQ(a.options.connection.password, "geheim;1");
    EXPECT_FALSE(a.options.demo);

    // Engine names are accepted in different letter cases: "PostgreSQL" above and "mariadb" here.
    // Without --password-env the password stays empty.
    const auto m = parse({"--odbc", "wirtex-dsn", "--engine", "mariadb"});
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.options.connection.engine, DbEngine::MariaDb);
    EXPECT_TRUE(m.options.connection.password.isEmpty());
}

TEST(DbInitOptions, HelpNeedsNothingElse) { EXPECT_TRUE(parse({"--help"}).options.help); }

// One refused command line: name becomes the generated test name, and errorPart must appear
// somewhere in the error text.
struct RefusedCase {
    const char* name;
    QStringList args;
    const char* errorPart;
};

class DbInitOptionsRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(DbInitOptionsRefused, WithAMessageThatKeepsThePasswordOut)
{
    const auto a = parse(GetParam().args);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.error.contains(GetParam().errorPart)) << a.error.toStdString();
    // The password is in the environment for every case, even when --password-env is not given, so
    // this check runs against every refused command line.
    EXPECT_FALSE(a.error.contains("geheim"));
}

// --engine is required with --odbc and refused with --sqlite. A variable named by --password-env
// that is not set is named back in the error, as are an unknown option and a stray word.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbInitOptionsRefused,
    testing::Values(RefusedCase{"NoTarget", {"--demo"}, "--sqlite oder --odbc"},
                    RefusedCase{"BothTargets", {"--sqlite", "a.db", "--odbc", "dsn", "--engine", "mariadb"},
                                "--sqlite oder --odbc"},
                    RefusedCase{"OdbcWithoutEngine", {"--odbc", "dsn"}, "--engine"},
                    RefusedCase{"UnknownEngine", {"--odbc", "dsn", "--engine", "mssql"}, "--engine"},
                    RefusedCase{"EngineWithSqlite", {"--sqlite", "a.db", "--engine", "postgresql"}, "--odbc"},
                    RefusedCase{"PasswordVariableMissing",
                                {"--odbc", "dsn", "--engine", "mariadb", "--password-env", "GW_NOT_SET"},
                                "GW_NOT_SET"},
                    RefusedCase{"UnknownOption", {"--sqlite", "a.db", "--drop"}, "drop"},
                    RefusedCase{"StrayArgument", {"--sqlite", "a.db", "extra"}, "extra"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
