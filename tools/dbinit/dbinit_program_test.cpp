// The installed program, run as a user runs it.
#include "testsupport/engine_test_target.h"
#include "testsupport/scratch_database.h"

#include <QProcess>

namespace {

// Outcome of one run. The default values, exit code -1 and empty texts, are what a timeout
// returns; a run that does not exit normally also gets -1.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment variable through which runDbInit hands the password to the child process.
const char* const kPasswordVariable = "GW_DBINIT_TEST_PASSWORD";

// Starts GW_DBINIT_EXE with this process's environment plus the password variable, which is set
// even when the password is empty. It waits at most 120000 ms.
ProgramRun runDbInit(const QStringList& args, const QString& password = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kPasswordVariable, password);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(GW_DBINIT_EXE), args);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Key spellings under which a connection text may carry the login. They are handed to withoutKeys
// and connectionValue together.
const QStringList kUserKeys = {"UID", "USER"};
const QStringList kPasswordKeys = {"PWD", "PASSWORD"};

// Gives only the target options. An ODBC text keeps whatever login it contains, and any ODBC
// engine other than PostgreSQL is passed as mariadb.
QStringList targetArguments(const ConnectionSpec& connectionSpec)
{
    if (connectionSpec.engine == DbEngine::Sqlite)
        return {"--sqlite", connectionSpec.target};
    return {"--odbc", connectionSpec.target, "--engine", connectionSpec.engine == DbEngine::PostgreSql ? "postgresql" : "mariadb"};
}

// As a careful user calls it: user and password out of the connection text, the password in the
// environment.
QStringList argumentsWithSeparateLogin(const ConnectionSpec& connectionSpec)
{
    if (connectionSpec.engine == DbEngine::Sqlite)
        return targetArguments(connectionSpec);
    ConnectionSpec bare = connectionSpec;
    bare.target = withoutKeys(connectionSpec.target, kUserKeys + kPasswordKeys);
    return targetArguments(bare) << "--user" << connectionValue(connectionSpec.target, kUserKeys) << "--password-env"
                                 << kPasswordVariable;
}

using DbInitProgram = EngineTest;

// The first run gets the login separately and adds --demo. The second run names only the target
// and must end with exit code 1 and an error that quotes the statement creating the system table,
// because the schema already exists.
TEST_P(DbInitProgram, CreatesSchemaAndDemoThenRefusesASecondRun)
{
    const ProgramRun first =
        runDbInit(argumentsWithSeparateLogin(spec_) << "--demo", connectionValue(spec_.target, kPasswordKeys));
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("Demodaten geladen")) << first.out.toStdString();

    Database db;
    ASSERT_TRUE(db.open(spec_));
    Rows articles = db.query("SELECT COUNT(*) AS n FROM artikel");
    ASSERT_TRUE(articles.next());
    // The demo menu defines 38 articles, so any count of 30 or more passes.
    EXPECT_GE(articles.integer("n"), 30);
    // Closed before the second run, which opens the same database itself.
    db.close();

    const ProgramRun second = runDbInit(targetArguments(spec_));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains("CREATE TABLE system (")) << second.err.toStdString();
}

GW_INSTANTIATE_FOR_ENGINES(DbInitProgram);

// --help exits with 0 and prints the usage to standard output; a rejected command line exits with
// 2 and prints the message to standard error.
TEST(DbInitProgramUsage, HelpAndWrongArguments)
{
    const ProgramRun help = runDbInit({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--password-env"));

    const ProgramRun wrong = runDbInit({"--odbc", "dsn"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("--engine")) << wrong.err.toStdString();
}

// The parent folder does not exist, so opening fails. The program reports this with exit code 1,
// the same code the repeated schema run gets.
TEST(DbInitProgramUsage, UnopenableFileFailsWithoutSchema)
{
    const ProgramRun r = runDbInit({"--sqlite", "/nonexistent-folder/sub/wirtex.db"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("nicht geöffnet")) << r.err.toStdString();
}

}  // namespace
