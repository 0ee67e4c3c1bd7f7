/*
 * Tests AccountNumber against a temporary SQLite database: exact-name matches, absent names giving
 * 0 with a good status, and a failing query giving 0 with a failed one.
 */
#include "common/account_number.h"

#include "testsupport/temp_sqlite.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountNumber, FindsTheAccountByItsExactName)
{
    TempSqlite file{{QStringLiteral("CREATE TABLE kontenrahmen (bez VARCHAR(40), konto INTEGER)"),
                     QStringLiteral("INSERT INTO kontenrahmen VALUES ('Kasse', 1000), "
                                    "('Bank', 1200), ('Kunde O''Hara', 1400)")}};
    ASSERT_TRUE(file.ok());
    // Pasted into the statement, a name with a quote would break it or match every row. Here the
    // first finds 1400 and the second 0.
    const struct {
        QString name;
        qint32 konto;
    } cases[] = {
        {"Kasse", 1000}, {"Bank", 1200}, {"Kunde O'Hara", 1400},  // bound, not pasted
        {"Gutscheine", 0}, {"", 0}, {"x' OR '1'='1", 0},
    };
    for (const auto& c : cases) {
        const AccountNumberResult r = AccountNumber(file.db(), c.name);
        EXPECT_TRUE(r.result.ok()) << r.result.text().toStdString();
        EXPECT_EQ(r.konto, c.konto) << c.name.toStdString();
    }
}

TEST(AccountNumber, TellsAFailureApartFromAMissingAccount)
{
    // Without the table the query itself fails.
    TempSqlite file;  // no kontenrahmen table
    ASSERT_TRUE(file.ok());
    const AccountNumberResult r = AccountNumber(file.db(), "Kasse");
    EXPECT_FALSE(r.result.ok());
    EXPECT_EQ(r.konto, 0);
}

}  // namespace
