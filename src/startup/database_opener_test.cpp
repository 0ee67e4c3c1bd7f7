#include "startup/database_opener.h"

#include <gtest/gtest.h>

TEST(DatabaseOpener, EngineFollowsTheConfiguredTypeExactly)
{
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
