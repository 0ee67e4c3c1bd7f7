/*
 * Prepares each parameterised test's connection. A SQLite case gets a file in a temporary
 * directory. A server case gets a scratch database created from the admin connection in its
 * environment variable. OpenWith then opens a Database on that spec and runs set-up statements.
 */
#include "testsupport/engine_test_target.h"

void EngineTest::SetUp()
{
    const EngineCase& c = GetParam();
    // SQLite needs no server: the spec points at a new file that lives only as long as dir_.
    if (!c.serverVariable) {
        ASSERT_TRUE(dir_.isValid());
        spec_.engine = DbEngine::Sqlite;
        spec_.target = dir_.filePath(QStringLiteral("wirtex.db"));
        return;
    }
    const QString admin = qEnvironmentVariable(c.serverVariable);
    if (admin.isEmpty()) {
        // FAIL and GTEST_SKIP both return from SetUp, so spec_ stays unset in either case.
        if (qEnvironmentVariable("GW_REQUIRE_SERVERS") == u"1")
            FAIL() << c.serverVariable << " is not set but GW_REQUIRE_SERVERS=1";
        GTEST_SKIP() << c.serverVariable << " not set";
    }
    scratch_ = std::make_unique<ScratchDatabase>(c.engine, admin);
    ASSERT_TRUE(scratch_->created()) << scratch_->created().text().toStdString();
    spec_ = scratch_->connectionSpec();
}

bool EngineTest::OpenWith(Database& db, const QStringList& statements)
{
    // Checked first so that a derived fixture never opens a spec_ that SetUp left empty.
    if (IsSkipped() || HasFatalFailure())
        return false;
    if (const Status opened = db.open(spec_); !opened.ok()) {
        ADD_FAILURE() << opened.text().toStdString();
        return false;
    }
    // Statements run in order, and the first failure stops the rest.
    for (const QString& statement : statements) {
        if (const Status r = db.exec(statement); !r.ok()) {
            ADD_FAILURE() << statement.toStdString() << ": " << r.text().toStdString();
            return false;
        }
    }
    return true;
}
