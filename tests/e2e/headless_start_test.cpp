// gwoman --headless as a service runs it: a demo installation on the embedded engine, the status
// log on standard error, the exit codes a service manager sees.
#include "demo_installation.h"

#include "platform/ini_file.h"

#include <QFile>
#include <QProcess>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh demo installation. windows and program are initialized after install
// because members are built in declaration order; moving them above install would read an object
// not yet built.
class HeadlessStart : public ::testing::Test {
protected:
    DemoInstallation install;
    QString windows = install.windowsDir();
    QString program = install.programDir();

    void SetUp() override { ASSERT_EQ(install.error(), QString()); }

    // Standard error is set as the read channel, so waitForReadyRead in waitFor wakes for the
    // status log. The process is started here but not waited for.
    std::unique_ptr<QProcess> startGateway(const QString& windowsDir)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVEX_WINDIR", windowsDir);
        p->setProcessEnvironment(env);
        p->setReadChannel(QProcess::StandardError);
        p->start(GW_GWOMAN_EXE, {"--headless"});
        return p;
    }

    // Reads standard error until `text` appears or the process ends.
    static QString waitFor(QProcess& p, const QString& text)
    {
        QString seen;
        while (!seen.contains(text)) {
            // The 20-second limit applies to each wait for new output, not to the whole search, so
            // a gateway that keeps writing other lines keeps the loop going.
            if (!p.waitForReadyRead(20000))
                break;
            seen += QString::fromUtf8(p.readAllStandardError());
        }
        return seen;
    }
};

TEST_F(HeadlessStart, StartsOnTheDemoDatabaseAndEndsCleanlyOnSigterm)
{
    auto gateway = startGateway(windows);
    const QString log = waitFor(*gateway, "Hauptfenster bereit");
    ASSERT_TRUE(log.contains("Hauptfenster bereit")) << qPrintable(log);
    EXPECT_TRUE(log.contains("Datumsformat D, Boolean-TRUE-Wert 0")) << qPrintable(log);
    EXPECT_TRUE(log.contains("MwSt-Sätze: 0 / 19 / 7 / 0")) << qPrintable(log);

    // A second copy says so and ends; the first keeps running.
    auto second = startGateway(windows);
    // Started on the same configuration folder as the first; exit code 2 tells this refusal apart
    // from the configuration failures, which end with 78.
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(second->readAllStandardError()).contains("Programm läuft bereits."));
    EXPECT_EQ(gateway->state(), QProcess::Running);

    ::kill(pid_t(gateway->processId()), SIGTERM);
    // SIGTERM, as a service stop sends it, must end the gateway with a normal exit and code 0.
    ASSERT_TRUE(gateway->waitForFinished(20000));
    EXPECT_EQ(gateway->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(gateway->exitCode(), 0);

    // The first start completed the configuration file.
    EXPECT_EQ(IniFile(windows + "/WIRTEX.INI").read("DATABASE", "JET-PROVIDER"), "4.0");
}

// The spoils act on one shared installation and stay in place for the cases after them: the
// register number case also runs without the database file.
TEST_F(HeadlessStart, FailedStartsEndWithACodeAndTheReasonInTheLog)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString windowsDir;
        QString reason;
    } cases[] = {
        {"no configuration folder", [] {}, install.path("nowhere"), "existiert nicht (KORVEX_WINDIR)"},
        {"missing database file", [&] { QFile::remove(program + "/WIRTEX.MDB"); }, windows,
         "Die Datenbank wurde nicht im konfigurierten Verzeichnis"},
        {"register number too large", [&] { IniFile(windows + "/WIRTEX.INI").write("SETUP", "KASSNR", "99999999999"); },
         windows, "KASSNR=99999999999"},
    };
    for (const Case& c : cases) {
        c.spoil();
        auto gateway = startGateway(c.windowsDir);
        ASSERT_TRUE(gateway->waitForFinished(20000)) << c.name;
        EXPECT_EQ(gateway->exitStatus(), QProcess::NormalExit) << c.name;
        // Each is the configuration's fault: a restart would not help.
        EXPECT_EQ(gateway->exitCode(), 78) << c.name;
        // The log is read only after the process has ended, from what QProcess buffered.
        const QString log = QString::fromUtf8(gateway->readAllStandardError());
        EXPECT_TRUE(log.contains(c.reason)) << c.name << ": " << qPrintable(log);
    }
}

// Runs without KORVEX_WINDIR or any installation. The expected text may come on standard output or
// standard error, so both are joined before searching.
TEST(GatewayArguments, HelpVersionAndUnknownArguments)
{
    const struct {
        QStringList args;
        int exitCode;
        const char* output;
    } cases[] = {{{"--help"}, 0, "--headless"}, {{"--version"}, 0, "gwoman "}, {{"--frobnicate"}, 64, "unknown argument"}};
    for (const auto& c : cases) {
        QProcess p;
        p.start(GW_GWOMAN_EXE, c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), c.exitCode);
        EXPECT_TRUE((p.readAllStandardOutput() + p.readAllStandardError()).contains(c.output)) << c.output;
    }
}

}  // namespace
