/*
 * Checks the text opened for each engine: PostgreSQL gets both settings after a bare DSN name or
 * the configured keys, a differently cased setting of either key is replaced, a braced value keeps
 * its semicolon, and other engines pass unchanged.
 */
#include "platform/odbc_connection_text.h"

#include <gtest/gtest.h>

TEST(OdbcConnectionText, PostgreSqlBindsOnTheClientWhateverTheInstallerWrote)
{
    const struct {
        const char* target;
        DbEngine engine;
        const char* opened;
    } cases[] = {
        {"gw_pg", DbEngine::PostgreSql, "gw_pg;UseServerSidePrepare=0;Protocol=7.4-0"},
        {"DRIVER={PostgreSQL Unicode};SERVER=db;PWD={a;b}", DbEngine::PostgreSql,
         "DRIVER={PostgreSQL Unicode};SERVER=db;PWD={a;b};UseServerSidePrepare=0;Protocol=7.4-0"},
        {"DSN=pg;useserversideprepare=1;PROTOCOL=7.4-2", DbEngine::PostgreSql, "DSN=pg;UseServerSidePrepare=0;Protocol=7.4-0"},
        {"DSN=maria;USER=gw", DbEngine::MariaDb, "DSN=maria;USER=gw"},
        {"gw_maria", DbEngine::Odbc, "gw_maria"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OdbcConnectionText(QString::fromUtf8(c.target), c.engine), QString::fromUtf8(c.opened)) << c.target;
}
