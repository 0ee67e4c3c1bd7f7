#pragma once
#include "platform/database.h"
#include "testsupport/scratch_database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

// One engine the tests run on: a fresh SQLite file, or a fresh database on the server named by an
// environment variable (an ODBC connection text to the server's default database).
struct EngineCase {
    DbEngine engine;
    const char* serverVariable;  // nullptr for SQLite
    const char* name;
};

inline const EngineCase kSqliteCase{DbEngine::Sqlite, nullptr, "SQLite"};
inline const EngineCase kPostgresCase{DbEngine::PostgreSql, "GW_TEST_PG_ODBC", "PostgreSQL"};
inline const EngineCase kMariaDbCase{DbEngine::MariaDb, "GW_TEST_MARIADB_ODBC", "MariaDB"};

inline void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }

// Skips a server case whose variable is unset, unless GW_REQUIRE_SERVERS=1 (then it fails).
class EngineTest : public testing::TestWithParam<EngineCase> {
protected:
    void SetUp() override;
    // For a fixture's SetUp after this one: opens `db` on the case's database and runs `statements`
    // on it. False when the case is skipped or a step failed (a test failure says which).
    bool OpenWith(Database& db, const QStringList& statements);

    ConnectionSpec spec_;

private:
    QTemporaryDir dir_;
    std::unique_ptr<ScratchDatabase> scratch_;
};

#define GW_INSTANTIATE_FOR_ENGINES(suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, testing::Values(kSqliteCase, kPostgresCase, kMariaDbCase),    \
                             [](const auto& info) { return std::string(info.param.name); })
